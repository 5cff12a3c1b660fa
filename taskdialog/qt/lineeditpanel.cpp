#include "lineeditpanel.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <optional>
#include <vector>

namespace Qor {

namespace {

int picturesMade = 0;

// The style whose panel drawing is known to depend on nothing but what the key below holds.
bool IsStockFusion(const QStyle *Style)
{
    return Style && qstrcmp(Style->metaObject()->className(), "QFusionStyle") == 0;
}

bool StyleSheetsInEffect(const QWidget *Widget)
{
    if (!qApp->styleSheet().isEmpty())
        return true;
    for (const QWidget *w = Widget; w; w = w->parentWidget())
        if (!w->styleSheet().isEmpty() || w->testAttribute(Qt::WA_StyleSheet))
            return true;
    return false;
}

bool StyleOfItsOwnAbove(const QWidget *Widget)
{
    for (const QWidget *w = Widget; w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_SetStyle))
            return true;
    return false;
}

// What the style's panel picture depends on.
struct PanelKey {
    QPointer<QStyle> style;
    QSize size;
    int state = 0;
    int direction = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    int features = 0;
    int frameShape = 0;
    int renderHints = 0;
    std::vector<QColor> colors; // every role of the current colour group
    QImage background; // the pixels the panel is painted over

    bool operator==(const PanelKey &o) const
    {
        return style && style == o.style && size == o.size && state == o.state && direction == o.direction
            && lineWidth == o.lineWidth && midLineWidth == o.midLineWidth && features == o.features
            && frameShape == o.frameShape && renderHints == o.renderHints && colors == o.colors
            && background == o.background;
    }
};

// A key for Option painted with Painter, or none when a picture would not give the style's pixels:
// a brush with a pattern or gradient depends on where it is painted.
std::optional<PanelKey> KeyFor(QStyle *Style, const QStyleOptionFrame &Option, const QPainter &Painter)
{
    PanelKey key;
    const QPalette::ColorGroup group = Option.palette.currentColorGroup();
    key.colors.reserve(QPalette::NColorRoles);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = Option.palette.brush(group, QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
            return std::nullopt;
        key.colors.push_back(brush.color());
    }
    key.style = Style;
    key.size = Option.rect.size();
    key.state = int(Option.state);
    key.direction = int(Option.direction);
    key.lineWidth = Option.lineWidth;
    key.midLineWidth = Option.midLineWidth;
    key.features = int(Option.features);
    key.frameShape = int(Option.frameShape);
    key.renderHints = int(Painter.renderHints());
    return key;
}

// The picture the painter paints on, when it paints there unscaled, on whole pixels, fully opaque
// and over what is there, so that a piece of it drawn anew is what the style would paint there.
QImage *PaintedImage(const QPainter &Painter)
{
    QPaintEngine *engine = Painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    const QTransform t = Painter.deviceTransform();
    const bool onWholePixels = image->devicePixelRatio() == 1.0 && Painter.device()->devicePixelRatio() == 1.0
        && t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy());
    const bool plainDrawing = Painter.opacity() == 1.0
        && Painter.compositionMode() == QPainter::CompositionMode_SourceOver && Painter.brush().style() == Qt::NoBrush;
    return onWholePixels && plainDrawing ? image : nullptr;
}

// Hands everything to the application's style; line-edit panels come from kept pictures when
// that gives the style's own pixels.
class PanelCachingStyle final : public QStyle {
public:
    explicit PanelCachingStyle(QObject *Parent) { setParent(Parent); }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption *Option, QPainter *Painter,
                       const QWidget *Widget) const override
    {
        if (Element != PE_PanelLineEdit || !DrawKeptPanel(Option, Painter, Widget))
            base()->drawPrimitive(Element, Option, Painter, Widget);
    }

    void polish(QWidget *Widget) override { base()->polish(Widget); }
    void unpolish(QWidget *Widget) override { base()->unpolish(Widget); }
    void polish(QApplication *Application) override { base()->polish(Application); }
    void unpolish(QApplication *Application) override { base()->unpolish(Application); }
    void polish(QPalette &Palette) override { base()->polish(Palette); }
    QRect itemTextRect(const QFontMetrics &Metrics, const QRect &Rect, int Flags, bool Enabled,
                       const QString &Text) const override
    {
        return base()->itemTextRect(Metrics, Rect, Flags, Enabled, Text);
    }
    QRect itemPixmapRect(const QRect &Rect, int Flags, const QPixmap &Pixmap) const override
    {
        return base()->itemPixmapRect(Rect, Flags, Pixmap);
    }
    void drawItemText(QPainter *Painter, const QRect &Rect, int Flags, const QPalette &Palette, bool Enabled,
                      const QString &Text, QPalette::ColorRole Role) const override
    {
        base()->drawItemText(Painter, Rect, Flags, Palette, Enabled, Text, Role);
    }
    void drawItemPixmap(QPainter *Painter, const QRect &Rect, int Alignment, const QPixmap &Pixmap) const override
    {
        base()->drawItemPixmap(Painter, Rect, Alignment, Pixmap);
    }
    QPalette standardPalette() const override { return base()->standardPalette(); }
    void drawControl(ControlElement Element, const QStyleOption *Option, QPainter *Painter,
                     const QWidget *Widget) const override
    {
        base()->drawControl(Element, Option, Painter, Widget);
    }
    QRect subElementRect(SubElement Element, const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->subElementRect(Element, Option, Widget);
    }
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option, QPainter *Painter,
                            const QWidget *Widget) const override
    {
        base()->drawComplexControl(Control, Option, Painter, Widget);
    }
    SubControl hitTestComplexControl(ComplexControl Control, const QStyleOptionComplex *Option, const QPoint &Pos,
                                     const QWidget *Widget) const override
    {
        return base()->hitTestComplexControl(Control, Option, Pos, Widget);
    }
    QRect subControlRect(ComplexControl Control, const QStyleOptionComplex *Option, SubControl Sub,
                         const QWidget *Widget) const override
    {
        return base()->subControlRect(Control, Option, Sub, Widget);
    }
    int pixelMetric(PixelMetric Metric, const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->pixelMetric(Metric, Option, Widget);
    }
    QSize sizeFromContents(ContentsType Type, const QStyleOption *Option, const QSize &Size,
                           const QWidget *Widget) const override
    {
        return base()->sizeFromContents(Type, Option, Size, Widget);
    }
    int styleHint(StyleHint Hint, const QStyleOption *Option, const QWidget *Widget,
                  QStyleHintReturn *Return) const override
    {
        return base()->styleHint(Hint, Option, Widget, Return);
    }
    QPixmap standardPixmap(StandardPixmap Pixmap, const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->standardPixmap(Pixmap, Option, Widget);
    }
    QIcon standardIcon(StandardPixmap Icon, const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->standardIcon(Icon, Option, Widget);
    }
    QPixmap generatedIconPixmap(QIcon::Mode Mode, const QPixmap &Pixmap, const QStyleOption *Option) const override
    {
        return base()->generatedIconPixmap(Mode, Pixmap, Option);
    }
    int layoutSpacing(QSizePolicy::ControlType Control1, QSizePolicy::ControlType Control2,
                      Qt::Orientation Orientation, const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->layoutSpacing(Control1, Control2, Orientation, Option, Widget);
    }

private:
    // The style the edit had without this one: the application's, whichever it is now.
    static QStyle *base() { return QApplication::style(); }

    bool DrawKeptPanel(const QStyleOption *Option, QPainter *Painter, const QWidget *Widget) const;

    // A handful of panels (focused or not, enabled or not, a size or two) is what dialogs show.
    static constexpr std::size_t maxPanels = 8;
    struct KeptPanel {
        PanelKey key;
        QImage picture;
    };
    mutable std::vector<KeptPanel> FPanels; // most recently used first
};

bool PanelCachingStyle::DrawKeptPanel(const QStyleOption *Option, QPainter *Painter, const QWidget *Widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(Option);
    QStyle *style = base();
    if (!frame || frame->rect.isEmpty() || !IsStockFusion(style) || StyleSheetsInEffect(Widget))
        return false;
    QImage *target = PaintedImage(*Painter);
    if (!target)
        return false;
    const QRect onTarget = Painter->deviceTransform().mapRect(frame->rect);
    if (!target->rect().contains(onTarget))
        return false;
    std::optional<PanelKey> key = KeyFor(style, *frame, *Painter);
    if (!key)
        return false;
    // The panel's anti-aliased edges blend with what lies under them, in several layers at its
    // corners: the picture is of the panel painted over those very pixels.
    key->background = target->copy(onTarget);

    auto found = std::find_if(FPanels.begin(), FPanels.end(), [&](const KeptPanel &p) { return p.key == *key; });
    if (found == FPanels.end()) {
        QImage picture = key->background;
        QPainter onPicture(&picture);
        onPicture.setRenderHints(Painter->renderHints());
        onPicture.setPen(Painter->pen());
        onPicture.setFont(Painter->font());
        onPicture.setLayoutDirection(Painter->layoutDirection());
        onPicture.translate(-frame->rect.topLeft());
        style->drawPrimitive(PE_PanelLineEdit, Option, &onPicture, Widget);
        onPicture.end();
        ++picturesMade;
        if (FPanels.size() == maxPanels)
            FPanels.pop_back();
        FPanels.insert(FPanels.begin(), KeptPanel{std::move(*key), std::move(picture)});
    } else if (found != FPanels.begin()) {
        std::rotate(FPanels.begin(), found, found + 1);
    }
    Painter->save();
    Painter->setCompositionMode(QPainter::CompositionMode_Source);
    Painter->drawImage(frame->rect.topLeft(), FPanels.front().picture);
    Painter->restore();
    return true;
}

// One for the application, made when first needed and freed with it.
QStyle *PanelCachingStyleInstance()
{
    static QPointer<PanelCachingStyle> instance;
    if (!instance)
        instance = new PanelCachingStyle(qApp);
    return instance;
}

} // namespace

int PanelPicturesMade()
{
    return picturesMade;
}

void UseCachedPanel(QLineEdit *Edit)
{
    // Only an edit that paints with the application's own stock style: a style of its own or of a
    // window above it, or style sheets, stay as they are.
    if (!Edit || !qApp || Edit->style() != QApplication::style() || StyleOfItsOwnAbove(Edit)
        || !IsStockFusion(QApplication::style()) || StyleSheetsInEffect(Edit))
        return;
    Edit->setStyle(PanelCachingStyleInstance());
}

} // namespace Qor
