/*
 * Hands the renderer adapters around pictures owned elsewhere: cached ones are wrapped on first
 * request, named ones when added.
 */
#include "picturecontainer/markuppictures.h"

namespace Qor {

MarkupPicture *TMarkupPictureCache::wrap(THTMLPicture *picture)
{
    if (!picture)
        return nullptr;
    // A first-seen picture gets an empty slot here, so later calls return the same wrapper.
    std::unique_ptr<THTMLMarkupPicture> &slot = m_wrappers[picture];
    if (!slot)
        slot = std::make_unique<THTMLMarkupPicture>(*picture);
    return slot.get();
}

MarkupPicture *TMarkupPictureCache::PictureById(const QString &id) { return wrap(m_cache.PictureById(id)); }

MarkupPicture *TMarkupPictureCache::NewPicture() { return wrap(m_cache.NewPicture()); }

void TNamedPictures::add(const QString &name, THTMLPicture *picture)
{
    if (!picture) {
        remove(name);
        return;
    }
    // Replacing a name frees its earlier wrapper, so pointers from findPicture must not outlive
    // it.
    m_pictures.insert(name, std::make_shared<THTMLMarkupPicture>(*picture));
}

void TNamedPictures::remove(const QString &name) { m_pictures.remove(name); }

MarkupPicture *TNamedPictures::findPicture(const QString &name)
{
    const auto it = m_pictures.constFind(name);
    return it == m_pictures.constEnd() ? nullptr : it.value().get();
}

} // namespace Qor
