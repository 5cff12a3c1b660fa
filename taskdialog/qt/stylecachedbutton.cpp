#include "taskdialog/qt/stylecachedbutton.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QThread>

#include <algorithm>
#include <vector>

namespace Qor {

namespace {

// A handful of distinct palettes is all a program shows at once; more are dropped oldest first.
constexpr std::size_t maxSharedPalettes = 8;

struct PaletteSet {
    std::vector<QPalette> palettes; // most recently used first
    QPointer<QCoreApplication> watched;
};

PaletteSet &paletteSet()
{
    // Never freed: an application made before it (a static one) ends after the statics and
    // empties the set on its way out.
    static auto *set = new PaletteSet;
    return *set;
}

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void forgetWithApplication(PaletteSet &set)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (set.watched == app)
        return;
    set.watched = app;
    // Brushes may hold pictures, which must not outlive the application.
    QObject::connect(app, &QObject::destroyed, [] { paletteSet().palettes.clear(); });
}

} // namespace

QPalette SharedPalette(const QPalette &Palette)
{
    if (!onGuiThread())
        return Palette;
    PaletteSet &set = paletteSet();
    forgetWithApplication(set);
    auto &palettes = set.palettes;
    auto found = std::find(palettes.begin(), palettes.end(), Palette);
    if (found == palettes.end()) {
        if (palettes.size() == maxSharedPalettes)
            palettes.pop_back();
        palettes.insert(palettes.begin(), Palette);
    } else if (found != palettes.begin()) {
        std::rotate(palettes.begin(), found, found + 1);
    }
    QPalette shared = palettes.front();
    shared.setCurrentColorGroup(Palette.currentColorGroup());
    return shared;
}

void StyleCachedPushButton::paintEvent(QPaintEvent *)
{
    // As QPushButton paints, with the shared palette.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = SharedPalette(option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace Qor
