#pragma once

// `SvSmsExcelYukleme`: one bulk SMS to the mobile numbers of one column of a spreadsheet. The
// operator reads a file, chooses the column, writes the message (with the SMS counter, the
// opt-out sentence and the clean-up to plain letters) and sends it through a dialog that first
// asks the server what the message takes.
//
// The send dialog stays open, whatever is tapped, until the server has answered a send; a
// refused send leaves it open to be sent again. One idempotency key goes with a prepared send
// (the message and its numbers) until the server has accepted it, so a send whose answer was
// lost and is sent again, from the same dialog or a new one, goes out once.

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QStringListModel;

namespace widget {
class SButton;
class SDropDown;
class TextController;
} // namespace widget

namespace sms {

class SmsCounterPanel;
class SvExceldenSmsNotifier;
class SvSmsApi;

//! See the top of this file.
class SvSmsExcelYukleme : public QWidget
{
    Q_OBJECT
public:
    //! The number list shows at most this many rows; the count and the send use them all.
    static constexpr int kShownNumbers = 500;

    explicit SvSmsExcelYukleme(QWidget *parent = nullptr);
    ~SvSmsExcelYukleme() override;

    SvExceldenSmsNotifier *notifier() const { return m_notifier; }
    widget::SDropDown *columnDropDown() const { return m_columns; }
    widget::TextController *messageController() const { return m_message; }
    //! Opens the send dialog and waits until it is closed.
    QCoro::Task<> openSendDialog();
    //! The drop-down's choice: the column at `index` of the column names.
    void chooseColumn(int index);

    //! The idempotency key of the send prepared for `message` to `numbers`: the one kept while
    //! the same send has not been accepted, else a new one.
    QString keyForSend(const QString &message, const QStringList &numbers);
    //! The server accepted the send under `key`: the next send takes a new key.
    void sendAccepted(const QString &key);

private:
    struct PendingSend
    {
        QString message;
        QStringList numbers;
        QString key;
    };

    void buildUi();
    void refresh();
    void refreshNumbers();

    SvExceldenSmsNotifier *m_notifier = nullptr;
    widget::TextController *m_message = nullptr;
    std::shared_ptr<SvSmsApi> m_api;
    std::optional<PendingSend> m_pending;
    QStringList m_shownNumbers;
    bool m_sendDialogOpen = false;

    QWidget *m_busy = nullptr;
    QWidget *m_uploadBox = nullptr;
    widget::SButton *m_upload = nullptr;
    QWidget *m_columnBox = nullptr;
    widget::SDropDown *m_columns = nullptr;
    QStringList m_columnsShown;
    //! The entry last chosen in the drop-down; -1 before a choice.
    int m_chosenColumn = -1;
    QWidget *m_messageBox = nullptr;
    SmsCounterPanel *m_messagePanel = nullptr;
    QWidget *m_numbersBox = nullptr;
    QLabel *m_numbersTitle = nullptr;
    QListView *m_numberList = nullptr;
    QStringListModel *m_numberModel = nullptr;
    QLabel *m_moreNumbers = nullptr;
    QWidget *m_sendBox = nullptr;
};

} // namespace sms
