#pragma once

// A text the dialog form paints on its own face (content, expanded text, footer), made reachable
// for the keyboard and for assistive technology. It lies over the painted text as a transparent
// child that paints nothing and lets the mouse through. While the text has links it is a tab stop:
// Tab and Shift+Tab walk its links before leaving it, Enter and Space follow the focused link, as
// a label with keyboard-accessible links does. Screen readers see a static text (the plain text)
// with one link child per link, each pressable. The keyboard focus itself lies on a child that
// stands over the focused link (the area's focus proxy), so that a screen reader is told of the
// link, not of the whole text, when Tab reaches it.

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace Qor {

class TFaceTextArea : public QWidget {
    Q_OBJECT

public:
    struct Link {
        QString Href;
        QString Text;
        QList<QRect> Rects; // in the area's own coordinates
    };

    explicit TFaceTextArea(QWidget *Parent);

    // The text without markup and its links; a tab stop exactly while there are links.
    void SetContents(const QString &PlainText, std::vector<Link> Links);
    const QString &PlainText() const { return FPlainText; }
    const std::vector<Link> &Links() const { return FLinks; }
    // The child that has the keyboard focus while the area has it.
    QWidget *LinkFocus() const { return FLinkFocus; }

    // The link the keyboard is on (0-based), or -1. It is framed only while the area has focus.
    int FocusedLink() const { return FFocusedLink; }
    void SetFocusedLink(int Index);

    // Follows link Index (keyboard, or an assistive technology's press).
    void FollowLink(int Index);
    std::function<void(const QString &Href)> OnFollowLink;
    // Called when the focused link or the focus itself changes, so that the owner repaints.
    std::function<void()> OnFocusChanged;

protected:
    bool focusNextPrevChild(bool Next) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void LinkFocusIn(const QFocusEvent &Event);
    void NotifyFocusChanged();
    // Lays the focus child over the focused link (or the area's corner without one).
    void PlaceLinkFocus();
    QWidget *FLinkFocus = nullptr;

    QString FPlainText;
    std::vector<Link> FLinks;
    int FFocusedLink = -1;
};

} // namespace Qor
