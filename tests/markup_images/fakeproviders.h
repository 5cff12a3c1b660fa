/*
 * Stands in for the sources from which the markup engine gets pictures and icons, without files, a
 * system icon store or decoding. Pictures come by name from a source or by id from a cache, and
 * both hand out FakePicture objects, which pass themselves to the canvas as graphics. The icon
 * classes draw through the canvas as well. Counters and lists are kept along the way and are
 * public, so a test can set up sizes before a run and read the calls afterwards.
 */
#pragma once

// Picture providers for the markup engine that record what the engine asks of them.

#include "taskdialog/markup/markup.h"
#include "tests/support/fakecanvas.h"

#include <QMap>

#include <memory>
#include <vector>

// A picture of fixed sizes; drawn as a graphic of its width x height so that the fake canvas
// records "draw" (at a point) and "stretch" (into a rectangle) operations.
class FakePicture : public Qor::MarkupPicture, public Qor::CanvasGraphic {
public:
    // The display size is copied from the arguments once; changing w or h later does not change
    // it, so a test can give the two different values.
    FakePicture(int w = 10, int h = 10) : w(w), h(h), displayW(w), displayH(h) {}

    int w, h, displayW, displayH;
    int frameLeft = 0, frameTop = 0;
    bool isEmpty = false;
    bool stretch = false;
    bool asynchronous = true;
    QString sourceId;
    int loads = 0;
    int countFramesCalls = 0;
    int draws = 0;

    bool empty() const override { return isEmpty; }
    int width() const override { return w; }
    int height() const override { return h; }
    int CountFrames() override
    {
        ++countFramesCalls;
        return 1;
    }
    int FrameLeft() const override { return frameLeft; }
    int FrameTop() const override { return frameTop; }
    int DisplayWidth() const override { return displayW; }
    int DisplayHeight() const override { return displayH; }
    bool Stretch() const override { return stretch; }
    void setStretch(bool s) override { stretch = s; }
    void setAsynchronous(bool a) override { asynchronous = a; }
    // Loads nothing and leaves the sizes alone. The stored source is what FakePictureCache
    // compares ids with.
    void LoadFromSource(const QString &source) override
    {
        ++loads;
        sourceId = source;
    }
    void drawAt(Qor::Canvas &canvas, int x, int y) override
    {
        ++draws;
        canvas.draw(x, y, *this);
    }
    void drawInto(Qor::Canvas &canvas, const QRect &rect) override
    {
        ++draws;
        canvas.stretchDraw(rect, *this);
    }
    void paint(QPainter &, const QRect &) const override {}
};

// Does not own its pictures, so they must outlive it. Names are matched exactly, including case;
// an unknown name gives null but is still noted in asked.
class FakePictureSource : public Qor::MarkupPictureSource {
public:
    QMap<QString, FakePicture *> pictures;
    QStringList asked;
    Qor::MarkupPicture *findPicture(const QString &name) override
    {
        asked.append(name);
        return pictures.value(name, nullptr);
    }
};

class FakePictureCache : public Qor::MarkupPictureCache {
public:
    // Held by pointer, so the addresses handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<FakePicture>> items;
    int pictureW = 12, pictureH = 8;
    Qor::MarkupPicture *PictureById(const QString &id) override
    {
        for (auto &p : items)
            if (p->sourceId == id)
                return p.get();
        return nullptr;
    }
    // The cache keeps ownership. The picture gets the size set at this moment, and PictureById can
    // find it by its id once LoadFromSource has stored that id.
    Qor::MarkupPicture *NewPicture() override
    {
        items.push_back(std::make_unique<FakePicture>(pictureW, pictureH));
        return items.back().get();
    }
};

// An image list whose images are drawn as graphics of the list's size; remembers the indices drawn.
class FakeIconList : public Qor::MarkupIconList {
public:
    FakeIconList(int count, int w, int h) : n(count), image(w, h) {}
    int n;
    FakePicture image;
    std::vector<int> drawn;
    std::vector<int> stretched;
    int count() const override { return n; }
    int imageWidth() const override { return image.w; }
    int imageHeight() const override { return image.h; }
    // The same graphic is drawn for each index, so only the recorded index tells images apart. It
    // goes to the canvas directly and does not raise the picture's draws counter.
    void draw(Qor::Canvas &canvas, int x, int y, int index) override
    {
        drawn.push_back(index);
        canvas.draw(x, y, image);
    }
    void stretchDraw(Qor::Canvas &canvas, const QRect &rect, int index) override
    {
        stretched.push_back(index);
        canvas.stretchDraw(rect, image);
    }
};

class FakeShellIcons : public Qor::MarkupShellIcons {
public:
    struct Call {
        int x, y;
        bool large, draw, scaled;
        double scale;
        QString name;
    };
    std::vector<Call> calls;
    // Records size queries as well as drawing calls; draw tells them apart. The side is 32 or 16
    // whatever scaled and scale say, so a caller that needs the scaled size has to work it out
    // itself.
    QSize DrawShellIcon(Qor::Canvas &canvas, int x, int y, bool large, bool draw, bool scaled, double scale,
                        const QString &name) override
    {
        calls.push_back({x, y, large, draw, scaled, scale, name});
        const int side = large ? 32 : 16;
        if (draw)
            canvas.fillRect(QRect(x, y, side, side));
        return QSize(side, side);
    }
};
