/*
 * Exercises a growing list of pictures that is searched by source string. A picture is created
 * empty and appended, then loaded, and only the load gives it the source it can be found by. A
 * synchronous load keeps that source even when no data arrives, while an asynchronous remote load
 * starts a thread and leaves the source empty. The download threads are counted for the whole
 * process, so the tests that start one wait until none is alive.
 */
#include "picturecontainer/picturecache.h"

#include "testwait.h"

#include <gtest/gtest.h>

using namespace Qor;

namespace {

// What the markup renderer does for a source containing "://".
THTMLPicture *lookUpOrLoad(TPictureCache &cache, const QString &source)
{
    if (!cache.PictureById(source)) {
        THTMLPicture *picture = cache.NewPicture();
        // New pictures start out asynchronous, and in that mode a remote source would not be
        // recorded, so the lookup below would return null.
        picture->SetAsynchronous(false);
        picture->LoadFromSource(source);
    }
    // Searching again, rather than returning the new picture, makes null mean that the load did
    // not record its source.
    return cache.PictureById(source);
}

} // namespace

TEST(PictureCache, EmptyListFindsNothing)
{
    TPictureCache cache;
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.PictureById(QString()), nullptr);
    EXPECT_EQ(cache.PictureById(QStringLiteral("RES://Tiny")), nullptr);
}

TEST(PictureCache, NewPictureIsAppendedWithDefaults)
{
    TPictureCache cache;
    THTMLPicture *first = cache.NewPicture();
    THTMLPicture *second = cache.NewPicture();
    ASSERT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.PictureAt(0), first);
    EXPECT_EQ(cache.PictureAt(cache.Count() - 1), second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->Empty());
    EXPECT_TRUE(second->Asynchronous());
    EXPECT_EQ(second->Frame(), 1);
}

TEST(PictureCache, PictureAtRejectsIndicesOutOfRange)
{
    TPictureCache cache;
    EXPECT_THROW(cache.PictureAt(0), EListError);
    cache.NewPicture();
    cache.NewPicture();
    // With two pictures the valid indices are 0 and 1, so -1 and 2 lie just outside at either end.
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        try {
            cache.PictureAt(index);
            ADD_FAILURE() << "no error raised";
        } catch (const EListError &e) {
            EXPECT_EQ(e.index(), index);
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

TEST(PictureCache, LookupIsExactAndFindsTheFirstMatch)
{
    TPictureCache cache;
    THTMLPicture *a = cache.NewPicture();
    a->SetAsynchronous(false);
    a->LoadFromSource(QStringLiteral("http://host/a.png"));
    THTMLPicture *b = cache.NewPicture();
    b->SetAsynchronous(false);
    b->LoadFromSource(QStringLiteral("http://host/a.png"));

    // Both entries carry the same source, and the earlier one wins.
    EXPECT_EQ(cache.PictureById(QStringLiteral("http://host/a.png")), a);
    EXPECT_EQ(cache.PictureById(QStringLiteral("HTTP://host/a.png")), nullptr);
    EXPECT_EQ(cache.PictureById(QStringLiteral("http://host/a.pn")), nullptr);
    EXPECT_EQ(cache.PictureById(QStringLiteral("http://host/a.png ")), nullptr);
}

TEST(PictureCache, RendererFlowLoadsEachSourceOnce)
{
    TPictureCache cache;
    THTMLPicture *upper = lookUpOrLoad(cache, QStringLiteral("RES://Tiny"));
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(upper->Empty());
    EXPECT_EQ(lookUpOrLoad(cache, QStringLiteral("RES://Tiny")), upper);
    EXPECT_EQ(cache.Count(), 1);

    // Same resource, prefix in another letter case: a second entry, loaded from the same data.
    THTMLPicture *lower = lookUpOrLoad(cache, QStringLiteral("res://Tiny"));
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(lower->ImageData(), upper->ImageData());

    // A remote source is found again but stays empty; a missing file likewise.
    THTMLPicture *remote = lookUpOrLoad(cache, QStringLiteral("https://host/pic.gif"));
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->Empty());
    THTMLPicture *missing = lookUpOrLoad(cache, QStringLiteral("FILE:///nonexistent/pic.gif"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->Empty());
    // A load that brings no data still keeps its entry: two spellings of the resource, the remote
    // picture and the missing file make four.
    EXPECT_EQ(cache.Count(), 4);
}

TEST(PictureCache, AsynchronousRemoteSourceIsNotFoundAgain)
{
    TPictureCache cache;
    // Earlier tests may have started threads, so only the difference from this value counts.
    const int startedBefore = TDownLoadThread::StartedCount();
    const QString url = QStringLiteral("http://host/anim.gif");
    THTMLPicture *picture = cache.NewPicture();
    picture->LoadFromSource(url);
    EXPECT_EQ(TDownLoadThread::StartedCount(), startedBefore + 1);
    EXPECT_TRUE(picture->Empty());
    EXPECT_TRUE(picture->SourceId().isEmpty());
    EXPECT_EQ(cache.PictureById(url), nullptr);
    // Lets the thread end before the cache goes out of scope.
    EXPECT_TRUE(waitUntil([] { return TDownLoadThread::AliveCount() == 0; }));
}

TEST(DownLoadThread, HoldsItsPictureAndDeletesItself)
{
    THTMLPicture picture;
    auto *thread = new TDownLoadThread(&picture);
    EXPECT_EQ(thread->OwnerPicture(), &picture);
    bool destroyed = false;
    // The test never deletes the thread itself; QObject's destructor emits this signal, which
    // shows that the object is gone.
    QObject::connect(thread, &QObject::destroyed, [&] { destroyed = true; });
    EXPECT_TRUE(waitUntil([&] { return destroyed; }));
    EXPECT_EQ(TDownLoadThread::AliveCount(), 0);
    EXPECT_TRUE(picture.Empty());
}
