/*
 * Gives the links of a text area keyboard focus and a screen reader presence, though no link is a
 * widget. SetContents stores the plain text and the links, and the rest reads them live by index.
 * The area takes focus through a small proxy child, whose focus events reach LinkFocusIn by the
 * event filter; FFocusedLink says which link that child stands for. Return, Enter, Space and a
 * screen reader's press action end in FollowLink, which hands the link's target to OnFollowLink.
 * The accessible objects come from a factory installed with the first area.
 */
#include "taskdialog/form/facetextarea.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

#include <map>
#include <utility>

namespace Qor {

namespace {

// One link of an area: a child without an object of its own, read live from the area.
class AccessibleFaceLink : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleFaceLink(TFaceTextArea *Area, int Index) : FArea(Area), FIndex(Index) {}

    // A screen reader may hold this object after the area is destroyed (the QPointer is then null)
    // or after SetContents left fewer links. Methods that read the link check this first.
    bool isValid() const override { return FArea && FIndex < int(FArea->Links().size()); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FArea.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Link; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const TFaceTextArea::Link &link = FArea->Links().at(FIndex);
        switch (t) {
        case QAccessible::Name: return link.Text.isEmpty() ? link.Href : link.Text;
        case QAccessible::Description: return link.Href;
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // A link wrapped over lines has one rectangle per piece. The null start adds nothing: 50 x
        // 10 at (0, 0) and 20 x 10 at (0, 10) unite to 50 x 20.
        QRect united;
        for (const QRect &r : FArea->Links().at(FIndex).Rects)
            united = united.united(r);
        return QRect(FArea->mapToGlobal(united.topLeft()), united.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.linked = true;
        s.focusable = true;
        s.focused = FArea->hasFocus() && FArea->FocusedLink() == FIndex;
        s.invisible = !FArea->isVisible();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast matters: the action base lies at another address in the object than the
        // interface base, and Qt casts the void pointer straight back.
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &ActionName) override
    {
        if (ActionName == pressAction() && isValid())
            FArea->FollowLink(FIndex);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TFaceTextArea> FArea;
    int FIndex;
};

// The area's focus child as the focused link: what Qt tells screen readers when the keyboard comes
// to the area or moves from link to link in it.
class AccessibleLinkFocus : public QAccessibleWidget {
public:
    explicit AccessibleLinkFocus(QWidget *Focus) : QAccessibleWidget(Focus, QAccessible::Link) {}

    TFaceTextArea *area() const { return qobject_cast<TFaceTextArea *>(widget()->parentWidget()); }
    const TFaceTextArea::Link *link() const
    {
        // The link is looked up at each call, so one object reads as whichever link has the focus.
        // The pointer leads into the area's list and holds only until SetContents replaces it.
        const TFaceTextArea *a = area();
        const int index = a ? a->FocusedLink() : -1;
        return index >= 0 && index < int(a->Links().size()) ? &a->Links().at(size_t(index)) : nullptr;
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(area()); }
    QString text(QAccessible::Text t) const override
    {
        const TFaceTextArea::Link *l = link();
        if (!l)
            return QString();
        switch (t) {
        case QAccessible::Name: return l->Text.isEmpty() ? l->Href : l->Text;
        case QAccessible::Description: return l->Href;
        default: return QString();
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        s.focusable = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &ActionName) override
    {
        // No check for a focused link is needed: FollowLink ignores -1.
        if (ActionName == pressAction() && area())
            area()->FollowLink(area()->FocusedLink());
    }
};

// The area as a static text named by its plain text, parent of its links; its text can be read
// by character, word, line as a label's (read-only, without caret or selection).
class AccessibleFaceTextArea : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleFaceTextArea(TFaceTextArea *Area) : QAccessibleWidget(Area, QAccessible::StaticText) {}

    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(Type);
    }

    // QAccessibleTextInterface: the plain text; no selection, the caret at the start.
    void selection(int, int *StartOffset, int *EndOffset) const override { *StartOffset = *EndOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets are clamped to the text, and a negative end means its end. In a text of 10
    // characters, (4, -1) gives the last 6, (8, 20) the last 2 and (5, 3) nothing.
    QString text(int StartOffset, int EndOffset) const override
    {
        const QString &all = area()->PlainText();
        const int start = qBound(0, StartOffset, int(all.size()));
        const int end = EndOffset < 0 ? int(all.size()) : qBound(start, EndOffset, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(area()->PlainText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *StartOffset, int *EndOffset) const override
    {
        *StartOffset = 0;
        *EndOffset = characterCount();
        return QString();
    }

    ~AccessibleFaceTextArea() override
    {
        // The link objects have no QObject whose destruction would drop them from Qt's registry,
        // so the object that registered them removes them.
        for (const auto &[index, id] : FLinkIds)
            QAccessible::deleteAccessibleInterface(id);
    }

    TFaceTextArea *area() const { return static_cast<TFaceTextArea *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = QAccessibleWidget::text(t); // an explicit accessible name wins
            return name.isEmpty() ? area()->PlainText() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.focused = false; // the focused link has the focus, not the text around it
        return s;
    }

    int childCount() const override { return int(area()->Links().size()); }

    // Link objects are made on first request and kept by index, so that asking again for a link
    // yields the same object. Qt's registry owns them; the map holds just their ids.
    QAccessibleInterface *child(int Index) const override
    {
        if (Index < 0 || Index >= childCount())
            return nullptr;
        auto found = FLinkIds.find(Index);
        if (found == FLinkIds.end()) {
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(new AccessibleFaceLink(area(), Index));
            found = FLinkIds.emplace(Index, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }

    int indexOfChild(const QAccessibleInterface *Child) const override
    {
        // The map may still hold links beyond the current count after the list shrank; those are
        // no longer children and yield -1.
        for (const auto &[index, id] : FLinkIds)
            if (QAccessible::accessibleInterface(id) == Child)
                return index < childCount() ? index : -1;
        return -1;
    }

    QAccessibleInterface *childAt(int X, int Y) const override
    {
        const QPoint local = area()->mapFromGlobal(QPoint(X, Y));
        // Tests the single rectangles, not their union, so that the blank beside a wrapped link
        // does not count as the link.
        for (int i = 0; i < childCount(); ++i)
            for (const QRect &r : area()->Links().at(i).Rects)
                if (r.contains(local))
                    return child(i);
        return nullptr;
    }

private:
    mutable std::map<int, QAccessible::Id> FLinkIds;
};

constexpr char kLinkFocusName[] = "TFaceTextArea-LinkFocus";

// Qt asks this for widgets of the whole application, trying each class name up the inheritance
// chain. Null leaves the object to other factories or to the next base class.
QAccessibleInterface *accessibleFactory(const QString &ClassName, QObject *Object)
{
    if (!Object || !Object->isWidgetType())
        return nullptr;
    if (ClassName == QLatin1String(TFaceTextArea::staticMetaObject.className()))
        return new AccessibleFaceTextArea(static_cast<TFaceTextArea *>(Object));
    // The proxy is a bare QWidget, so its class name tells nothing; the object name and the
    // parent's type together identify it.
    if (Object->objectName() == QLatin1String(kLinkFocusName)
        && qobject_cast<TFaceTextArea *>(static_cast<QWidget *>(Object)->parentWidget()))
        return new AccessibleLinkFocus(static_cast<QWidget *>(Object));
    return nullptr;
}

} // namespace

TFaceTextArea::TFaceTextArea(QWidget *Parent) : QWidget(Parent)
{
    // The static initialiser runs once, however many areas are created.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A plain widget that paints nothing; its events come to the area through the filter.
    FLinkFocus = new QWidget(this);
    FLinkFocus->setObjectName(QLatin1String(kLinkFocusName));
    FLinkFocus->setAttribute(Qt::WA_TransparentForMouseEvents);
    FLinkFocus->setFocusPolicy(Qt::NoFocus);
    FLinkFocus->installEventFilter(this);
    FLinkFocus->resize(1, 1);
    // With the proxy set, setFocus and hasFocus on the area act on the child. Keys the child
    // leaves unhandled climb to the area's keyPressEvent.
    setFocusProxy(FLinkFocus);
}

void TFaceTextArea::SetContents(const QString &PlainText, std::vector<Link> Links)
{
    const bool nameChanged = PlainText != FPlainText;
    FPlainText = PlainText;
    FLinks = std::move(Links);
    // Keeps the index within the new list: index 4 becomes 1 when two links remain, and -1 when
    // none do.
    if (FFocusedLink >= int(FLinks.size()))
        FFocusedLink = FLinks.empty() ? -1 : int(FLinks.size()) - 1;
    // The keyboard must not stay in an area without links. FFocusedLink is already -1 here, so
    // focusNextPrevChild goes straight on to the next widget.
    if (FLinks.empty() && hasFocus())
        focusNextPrevChild(true);
    setFocusPolicy(FLinks.empty() ? Qt::NoFocus : Qt::TabFocus);
    FLinkFocus->setFocusPolicy(focusPolicy());
    // Needed even when the index is unchanged, as the link's rectangles may have moved.
    PlaceLinkFocus();
    if (nameChanged && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// -1 is allowed and means no link. An unchanged index returns early, so that no listener hears of
// a move that did not happen.
void TFaceTextArea::SetFocusedLink(int Index)
{
    if (Index < -1 || Index >= int(FLinks.size()) || Index == FFocusedLink)
        return;
    FFocusedLink = Index;
    NotifyFocusChanged();
}

void TFaceTextArea::FollowLink(int Index)
{
    if (Index < 0 || Index >= int(FLinks.size()) || !OnFollowLink)
        return;
    const QString href = FLinks.at(Index).Href; // the handler may change the texts
    OnFollowLink(href);
}

bool TFaceTextArea::focusNextPrevChild(bool Next)
{
    // Tab moves from link to link and leaves the area after the last one.
    if (hasFocus() && FFocusedLink >= 0) {
        // With three links and the focus on index 1, Tab goes to 2; the next Tab aims at 3, which
        // is out of range, and the base class moves the focus on. Shift+Tab leaves from index 0 in
        // the same way.
        const int target = FFocusedLink + (Next ? 1 : -1);
        if (target >= 0 && target < int(FLinks.size())) {
            SetFocusedLink(target);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(Next);
}

bool TFaceTextArea::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FLinkFocus) {
        // FocusOut leaves FFocusedLink as it is, so that the area can resume at the same link. The
        // event is only observed; the child still receives it.
        if (Event->type() == QEvent::FocusIn)
            LinkFocusIn(*static_cast<QFocusEvent *>(Event));
        else if (Event->type() == QEvent::FocusOut && OnFocusChanged)
            OnFocusChanged();
    }
    return QWidget::eventFilter(Watched, Event);
}

// The keyboard comes to the area: Tab brings it to the first link, Shift+Tab to the last. Qt then
// tells screen readers of the focus child, which reads as that link.
void TFaceTextArea::LinkFocusIn(const QFocusEvent &Event)
{
    if (!FLinks.empty()) {
        // Other reasons, such as the window becoming active again, keep the link that had the
        // focus and take the first one only if there was none.
        if (Event.reason() == Qt::BacktabFocusReason)
            FFocusedLink = int(FLinks.size()) - 1;
        else if (Event.reason() == Qt::TabFocusReason || FFocusedLink < 0)
            FFocusedLink = 0;
    }
    PlaceLinkFocus();
    if (OnFocusChanged)
        OnFocusChanged();
}

void TFaceTextArea::PlaceLinkFocus()
{
    // The 1 x 1 square at the origin is a placeholder that the first rectangle replaces. Uniting
    // with it would stretch the result to the area's corner. It stays when there is no focused
    // link or the link has no rectangles.
    QRect at(0, 0, 1, 1);
    if (FFocusedLink >= 0 && FFocusedLink < int(FLinks.size()))
        for (const QRect &r : FLinks.at(size_t(FFocusedLink)).Rects)
            at = at.topLeft() == QPoint(0, 0) && at.size() == QSize(1, 1) ? r : at.united(r);
    FLinkFocus->setGeometry(at);
}

void TFaceTextArea::keyPressEvent(QKeyEvent *Event)
{
    const bool follows =
        Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Space;
    // Names the excluded modifiers instead of asking for none, since Enter on the number pad
    // arrives with the keypad modifier. Shift does not prevent following either.
    if (follows && !(Event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        && FFocusedLink >= 0) {
        // An accepted key goes no further up the parents, where Return could click the dialog's
        // default button.
        Event->accept();
        FollowLink(FFocusedLink);
        return;
    }
    QWidget::keyPressEvent(Event);
}

// The keyboard moved from link to link inside the area: the focus child now reads as the other
// link, and screen readers are told so as of a new focus.
void TFaceTextArea::NotifyFocusChanged()
{
    // Comes before the events, so that a screen reader asking for the position in response gets
    // the new link's.
    PlaceLinkFocus();
    // A link changed while the keyboard is elsewhere is not announced; OnFocusChanged below is
    // called all the same.
    if (hasFocus() && FFocusedLink >= 0 && QAccessible::isActive()) {
        QAccessibleEvent renamed(FLinkFocus, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent focus(FLinkFocus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    if (OnFocusChanged)
        OnFocusChanged();
}

} // namespace Qor
