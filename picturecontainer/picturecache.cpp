/*
 * Keeps pictures in creation order for lookup by source text, and defines a counted thread that
 * does no work.
 */
#include "picturecontainer/picturecache.h"

using namespace Qor;

Qor::EListError::EListError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"), m_index(index)
{}

THTMLPicture *TPictureCache::NewPicture()
{
    // Held by pointer, so a picture's address survives growth of the vector.
    m_items.push_back(std::make_unique<THTMLPicture>());
    return m_items.back().get();
}

THTMLPicture *TPictureCache::PictureById(const QString &id) const
{
    for (const auto &picture : m_items) {
        if (picture->SourceId() == id)
            return picture.get();
    }
    return nullptr;
}

THTMLPicture *TPictureCache::PictureAt(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return m_items[std::size_t(index)].get();
}

std::atomic<int> TDownLoadThread::s_started{0};
std::atomic<int> TDownLoadThread::s_alive{0};

TDownLoadThread::TDownLoadThread(THTMLPicture *picture) : m_ownerPicture(picture)
{
    ++s_started;
    ++s_alive;
    // Connected before start(), or a quick finish could be missed and the object never deleted.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

TDownLoadThread::~TDownLoadThread()
{
    // A QThread must not be destroyed while still running.
    wait();
    --s_alive;
}

void TDownLoadThread::run()
{
    // Nothing is fetched: no network access, and no bytes from a remote source are ever loaded.
}
