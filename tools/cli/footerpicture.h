#pragma once

// A picture file in a dialog form's footer, where the form paints its footer icon: the form is
// built with a stock footer icon, which reserves the room, and this picture lies over it, moved
// along whenever the form lays itself out again (expanding, texts changed while shown).

#include <QObject>
#include <QString>

class QLabel;
class TQorMessageForm;

namespace QorCli {

class TFooterPicture : public QObject {
    Q_OBJECT

public:
    TFooterPicture(TQorMessageForm &Form, const QString &File);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void place();

    TQorMessageForm &FForm;
    QLabel *FLabel;
};

} // namespace QorCli
