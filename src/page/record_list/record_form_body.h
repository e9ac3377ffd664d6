#pragma once

// A page's own inputs inside the kit's form dialog.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace recordlist {

//! A page's own inputs inside the kit's form (`FormLook::body`): it keeps what is typed
//! and says what is sent.
class RecordFormBody : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    //! The text inputs' controllers, for tests that type into them.
    virtual QList<widget::TextController *> controllers() const = 0;
    //! Why the form may not be sent: an empty text refuses without a word (the body shows the
    //! reason beside its input itself); none: it may.
    virtual std::optional<QString> refusal() = 0;
    //! What the calls receive.
    virtual QJsonObject values() const = 0;
    //! While a save waits nothing may be changed.
    virtual void setBusy(bool busy) = 0;

signals:
    //! Parts were shown or hidden: the form fits its card again.
    void reshaped();
};

} // namespace recordlist
