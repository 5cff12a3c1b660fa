#pragma once

// THTMLPicture and TPictureCache serving the markup renderer's picture providers.

#include "picturecontainer/htmlpicture.h"
#include "picturecontainer/picturecache.h"
#include "taskdialog/markup/markupimages.h"

#include <QHash>
#include <QString>

#include <memory>
#include <unordered_map>

namespace Qor {

// One THTMLPicture as the markup renderer sees it (not owned).
class THTMLMarkupPicture : public MarkupPicture {
public:
    explicit THTMLMarkupPicture(THTMLPicture &picture) : m_picture(picture) {}

    THTMLPicture &picture() const { return m_picture; }

    bool empty() const override { return m_picture.Empty(); }
    int width() const override { return m_picture.width(); }
    int height() const override { return m_picture.height(); }
    int CountFrames() override { return m_picture.CountFrames(); }
    // Offset of the decoded image from the image's place in the text: always 0. Qt's image reader
    // decodes a GIF onto its logical screen (or, for a screen of size 0, onto an image reaching to
    // the frame's right and bottom edge) with the frame already at FrameLeft, FrameTop; adding the
    // offset again would move the frame twice. The picture keeps the offsets it read.
    int FrameLeft() const override { return 0; }
    int FrameTop() const override { return 0; }
    int DisplayWidth() const override { return m_picture.DisplayWidth(); }
    int DisplayHeight() const override { return m_picture.DisplayHeight(); }
    bool Stretch() const override { return m_picture.Stretch(); }
    void setStretch(bool stretch) override { m_picture.SetStretch(stretch); }
    void setAsynchronous(bool asynchronous) override { m_picture.SetAsynchronous(asynchronous); }
    void LoadFromSource(const QString &source) override { m_picture.LoadFromSource(source); }
    void drawAt(Canvas &canvas, int x, int y) override { canvas.draw(x, y, m_picture); }
    void drawInto(Canvas &canvas, const QRect &rect) override { canvas.stretchDraw(rect, m_picture); }

private:
    THTMLPicture &m_picture;
};

// A TPictureCache as the renderer's PictureCache: pictures for sources containing "://", loaded
// once and found again by their source text. The list is not owned and must outlive this object.
class TMarkupPictureCache : public MarkupPictureCache {
public:
    explicit TMarkupPictureCache(TPictureCache &cache) : m_cache(cache) {}
    TMarkupPictureCache(const TMarkupPictureCache &) = delete;
    TMarkupPictureCache &operator=(const TMarkupPictureCache &) = delete;

    TPictureCache &cache() const { return m_cache; }

    MarkupPicture *PictureById(const QString &id) override;
    MarkupPicture *NewPicture() override;

private:
    MarkupPicture *wrap(THTMLPicture *picture);

    TPictureCache &m_cache;
    std::unordered_map<THTMLPicture *, std::unique_ptr<THTMLMarkupPicture>> m_wrappers;
};

// Pictures by name for sources without a colon. The pictures are not owned.
class TNamedPictures : public MarkupPictureSource {
public:
    // Names are compared exactly; a name given again replaces the earlier picture.
    void add(const QString &name, THTMLPicture *picture);
    void remove(const QString &name);
    MarkupPicture *findPicture(const QString &name) override;

private:
    QHash<QString, std::shared_ptr<THTMLMarkupPicture>> m_pictures;
};

} // namespace Qor
