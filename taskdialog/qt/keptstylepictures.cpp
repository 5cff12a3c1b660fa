#include "taskdialog/qt/keptstylepictures.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <functional>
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

// The kinds of style drawing pictures are kept for; their element numbers overlap.
enum class Drawing { Primitive, Control, ComplexControl };

// What a style picture depends on: the style, the option's common part and colours, the fields of
// its kind of option, the text it shows and the font it is written in, and the pixels it is
// painted over.
struct PictureKey {
    QPointer<QStyle> style;
    Drawing drawing = Drawing::Primitive;
    int element = 0;
    QSize size;
    int state = 0;
    int direction = 0;
    std::vector<qint64> fields; // of the option's own kind
    QString text;
    QFont font;
    int renderHints = 0;
    std::vector<QColor> colors; // every role of the current colour group
    QImage background;          // the pixels the picture is painted over

    bool operator==(const PictureKey &o) const
    {
        return style && style == o.style && drawing == o.drawing && element == o.element && size == o.size
               && state == o.state && direction == o.direction && fields == o.fields && text == o.text && font == o.font
               && renderHints == o.renderHints && colors == o.colors && background == o.background;
    }
};

// What a kept picture is drawn for: the drawing, and the parts of its option a key holds beyond
// those every option has.
struct KeptDrawing {
    Drawing drawing;
    int element;
    std::vector<qint64> fields;
    QString text;
};

// The fields of the options drawn from pictures, beyond what every option has.
std::vector<qint64> OwnFields(const QStyleOptionFrame &Frame)
{
    return {Frame.lineWidth, Frame.midLineWidth, qint64(Frame.features), qint64(Frame.frameShape)};
}

std::vector<qint64> OwnFields(const QStyleOptionButton &Button)
{
    return {qint64(Button.features), Button.icon.cacheKey(), Button.iconSize.width(), Button.iconSize.height()};
}

std::vector<qint64> OwnFields(const QStyleOptionSlider &Slider)
{
    return {qint64(Slider.subControls),
            qint64(Slider.activeSubControls),
            qint64(Slider.orientation),
            Slider.minimum,
            Slider.maximum,
            qint64(Slider.tickPosition),
            Slider.tickInterval,
            Slider.upsideDown,
            Slider.sliderPosition,
            Slider.sliderValue,
            Slider.singleStep,
            Slider.pageStep,
            qint64(Slider.notchTarget * 1024),
            Slider.dialWrapping,
            qint64(Slider.keyboardModifiers)};
}

// A key for Option painted with Painter, or none when a picture would not give the style's pixels:
// a brush with a pattern or gradient depends on where it is painted.
std::optional<PictureKey> KeyFor(QStyle *Style, KeptDrawing What, const QStyleOption &Option, const QPainter &Painter)
{
    PictureKey key;
    const QPalette::ColorGroup group = Option.palette.currentColorGroup();
    key.colors.reserve(QPalette::NColorRoles);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QBrush &brush = Option.palette.brush(group, QPalette::ColorRole(role));
        if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
            return std::nullopt;
        key.colors.push_back(brush.color());
    }
    key.style = Style;
    key.drawing = What.drawing;
    key.element = What.element;
    key.size = Option.rect.size();
    key.state = int(Option.state);
    key.direction = int(Option.direction);
    key.fields = std::move(What.fields);
    key.text = std::move(What.text);
    key.font = Painter.font();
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
                               && t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx())
                               && t.dy() == qRound(t.dy());
    const bool plainDrawing = Painter.opacity() == 1.0
                              && Painter.compositionMode() == QPainter::CompositionMode_SourceOver
                              && Painter.brush().style() == Qt::NoBrush;
    return onWholePixels && plainDrawing ? image : nullptr;
}

// Hands everything to the application's style; line-edit panels, push buttons and scroll bars
// come from kept pictures when that gives the style's own pixels.
class PictureKeepingStyle final : public QStyle {
public:
    explicit PictureKeepingStyle(QObject *Parent) { setParent(Parent); }

    void drawPrimitive(PrimitiveElement Element, const QStyleOption *Option, QPainter *Painter,
                       const QWidget *Widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(Option);
        if (Element != PE_PanelLineEdit || !frame
            || !DrawKept({Drawing::Primitive, int(Element), OwnFields(*frame), {}}, *Option, Painter, Widget,
                         [&](QPainter *P) { base()->drawPrimitive(Element, Option, P, Widget); }))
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
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(Option);
        if (Element != CE_PushButton || !button
            || !DrawKept({Drawing::Control, int(Element), OwnFields(*button), button->text}, *Option, Painter, Widget,
                         [&](QPainter *P) { base()->drawControl(Element, Option, P, Widget); }))
            base()->drawControl(Element, Option, Painter, Widget);
    }
    QRect subElementRect(SubElement Element, const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->subElementRect(Element, Option, Widget);
    }
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex *Option, QPainter *Painter,
                            const QWidget *Widget) const override
    {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(Option);
        if (Control != CC_ScrollBar || !slider
            || !DrawKept({Drawing::ComplexControl, int(Control), OwnFields(*slider), {}}, *Option, Painter, Widget,
                         [&](QPainter *P) { base()->drawComplexControl(Control, Option, P, Widget); }))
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
    int layoutSpacing(QSizePolicy::ControlType Control1, QSizePolicy::ControlType Control2, Qt::Orientation Orientation,
                      const QStyleOption *Option, const QWidget *Widget) const override
    {
        return base()->layoutSpacing(Control1, Control2, Orientation, Option, Widget);
    }

private:
    // The style the edit had without this one: the application's, whichever it is now.
    static QStyle *base() { return QApplication::style(); }

    // Draws what Paint would paint for Option from a kept picture; false where a picture would
    // not give the style's pixels, and nothing is painted then.
    bool DrawKept(KeptDrawing What, const QStyleOption &Option, QPainter *Painter, const QWidget *Widget,
                  const std::function<void(QPainter *)> &Paint) const;

    // A handful of pictures (focused or not, enabled or not, a size or two, a scroll position or
    // two, the buttons of a dialog or two) is what dialogs show.
    static constexpr std::size_t maxPictures = 16;
    struct KeptPicture {
        PictureKey key;
        QImage picture;
    };
    mutable std::vector<KeptPicture> FPictures; // most recently used first
};

bool PictureKeepingStyle::DrawKept(KeptDrawing What, const QStyleOption &Option, QPainter *Painter,
                                   const QWidget *Widget, const std::function<void(QPainter *)> &Paint) const
{
    QStyle *style = base();
    if (Option.rect.isEmpty() || !IsStockFusion(style) || StyleSheetsInEffect(Widget))
        return false;
    QImage *target = PaintedImage(*Painter);
    if (!target)
        return false;
    const QRect onTarget = Painter->deviceTransform().mapRect(Option.rect);
    if (!target->rect().contains(onTarget))
        return false;
    std::optional<PictureKey> key = KeyFor(style, std::move(What), Option, *Painter);
    if (!key)
        return false;
    // Anti-aliased edges blend with what lies under them, in several layers at the corners: the
    // picture is of the drawing painted over those very pixels.
    key->background = target->copy(onTarget);

    auto found = std::find_if(FPictures.begin(), FPictures.end(), [&](const KeptPicture &p) { return p.key == *key; });
    if (found == FPictures.end()) {
        QImage picture = key->background;
        QPainter onPicture(&picture);
        onPicture.setRenderHints(Painter->renderHints());
        onPicture.setPen(Painter->pen());
        onPicture.setFont(Painter->font());
        onPicture.setLayoutDirection(Painter->layoutDirection());
        onPicture.translate(-Option.rect.topLeft());
        Paint(&onPicture);
        onPicture.end();
        ++picturesMade;
        if (FPictures.size() == maxPictures)
            FPictures.pop_back();
        FPictures.insert(FPictures.begin(), KeptPicture{std::move(*key), std::move(picture)});
    } else if (found != FPictures.begin()) {
        std::rotate(FPictures.begin(), found, found + 1);
    }
    Painter->save();
    Painter->setCompositionMode(QPainter::CompositionMode_Source);
    Painter->drawImage(Option.rect.topLeft(), FPictures.front().picture);
    Painter->restore();
    return true;
}

// One for the application, made when first needed and freed with it.
QStyle *PictureKeepingStyleInstance()
{
    static QPointer<PictureKeepingStyle> instance;
    if (!instance)
        instance = new PictureKeepingStyle(qApp);
    return instance;
}

} // namespace

int StylePicturesMade() { return picturesMade; }

void UseKeptStylePictures(QWidget *Widget)
{
    // Only a widget that paints with the application's own stock style: a style of its own or of
    // a window above it, or style sheets, stay as they are.
    if (!Widget || !qApp || Widget->style() != QApplication::style() || StyleOfItsOwnAbove(Widget)
        || !IsStockFusion(QApplication::style()) || StyleSheetsInEffect(Widget))
        return;
    Widget->setStyle(PictureKeepingStyleInstance());
}

} // namespace Qor
