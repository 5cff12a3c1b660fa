#pragma once

#include "qorinputtaskdialog_export.h"

#include "picturecontainer/htmlpicture.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Qor {

// Raised for a list index outside 0 .. count - 1.
class QORINPUTTASKDIALOG_EXPORT EListError : public std::out_of_range {
public:
    explicit EListError(int index);
    int index() const { return m_index; }

private:
    int m_index;
};

} // namespace Qor

// The pictures the markup renderer made for image sources containing "://", found again by their
// source text. The list owns the pictures it creates; they live until the list is destroyed.
class QORINPUTTASKDIALOG_EXPORT TPictureCache {
public:
    TPictureCache() = default;
    TPictureCache(const TPictureCache &) = delete;
    TPictureCache &operator=(const TPictureCache &) = delete;

    // A fresh picture appended at the end of the list.
    THTMLPicture *NewPicture();
    // The first picture, from index 0 upward, whose SourceId equals id exactly; none when there is none.
    THTMLPicture *PictureById(const QString &id) const;
    // Raises EListError for an index out of range.
    THTMLPicture *PictureAt(int index) const;
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<THTMLPicture>> m_items;
};

// The thread a picture starts for a remote source. Remote sources are never fetched: its work is
// empty, it only holds its picture (touching none of it) and deletes itself once finished (the
// deletion runs on the creating thread's event loop).
class QORINPUTTASKDIALOG_EXPORT TDownLoadThread : public QThread {
public:
    explicit TDownLoadThread(THTMLPicture *picture);
    ~TDownLoadThread() override;

    THTMLPicture *OwnerPicture() const { return m_ownerPicture; }

    // Threads created so far and threads not yet deleted, for diagnostics and tests.
    static int StartedCount() { return s_started.load(); }
    static int AliveCount() { return s_alive.load(); }

protected:
    void run() override;

private:
    THTMLPicture *m_ownerPicture;
    static std::atomic<int> s_started;
    static std::atomic<int> s_alive;
};
