#pragma once

// `StokDepolarPage`: one product's stock in every warehouse, with set, add, remove and transfer.
// All counting is the server's: the page sends an operation with the quantity as typed (trimmed)
// and loads the rows again. A failed first load shows the server's reason with "tekrar_dene"
// (never "stok_depolarda_bulunmuyor"); a failed later load keeps the rows on screen under a
// notice with its own retry. A refused count keeps its dialog open on the typed text.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SDropDown;
class SIconButton;
class STextInput;
class TextController;
} // namespace widget

namespace stock {

//! The three count operations of one warehouse row.
enum class DepoCountOp { set, add, remove };

//! The dialog of one count operation: "stok_adet" over the count field and the operation's
//! button. A blank field sends nothing; otherwise the trimmed text goes out and the body shows a
//! spinner until the reply. An accepted write closes the dialog with true; a refused one keeps it
//! open on the typed text with the server's reason. It cannot be dismissed while it waits.
class DepoCountDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    //! Sends the operation with the trimmed count text.
    using Send = std::function<QCoro::Task<core::RestResult>(QString adet)>;

    DepoCountDialog(QWidget *window, DepoCountOp op, const QString &initialText, Send send);

    DepoCountOp operation() const { return m_op; }
    QLabel *titleLabel() const { return m_title; }
    widget::STextInput *countInput() const { return m_input; }
    QPushButton *submitButton() const { return m_submit; }
    widget::SIconButton *closeButton() const { return m_close; }
    //! The server's reason for the last refused write; hidden otherwise.
    QLabel *errorLabel() const { return m_error; }
    bool isSending() const { return m_sending; }
    QString countText() const;

    //! What the footer button does.
    QCoro::Task<> submit();

    //! Translation keys of the operation's title, button and success message.
    static QString titleKey(DepoCountOp op);
    static QString buttonKey(DepoCountOp op);
    static QString successKey(DepoCountOp op);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setSending(bool sending);

    DepoCountOp m_op;
    Send m_send;
    widget::TextController *m_text = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_progress = nullptr;
    widget::STextInput *m_input = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_submit = nullptr;
    widget::SIconButton *m_close = nullptr;
    bool m_sending = false;
};

//! One warehouse: its name, the add and remove buttons around the count, and the pencil. A
//! button the user may not use is absent (null).
class DepoStockLine : public QWidget
{
    Q_OBJECT
public:
    struct Allowed
    {
        bool set = false;
        bool add = false;
        bool remove = false;
    };

    DepoStockLine(const QJsonObject &row, Allowed allowed, QWidget *parent = nullptr);

    const QJsonObject &row() const { return m_row; }
    QLabel *nameLabel() const { return m_name; }
    //! The count and " adet".
    QLabel *countLabel() const { return m_count; }
    QWidget *button(DepoCountOp op) const;

signals:
    void countRequested(stock::DepoCountOp op, const QJsonObject &row);

private:
    QJsonObject m_row;
    QLabel *m_name = nullptr;
    QLabel *m_count = nullptr;
    QWidget *m_set = nullptr;
    QWidget *m_add = nullptr;
    QWidget *m_remove = nullptr;
};

class StokDepolarPage : public QWidget
{
    Q_OBJECT
public:
    //! `product`: the product record (its "objectId" is used); `onChanged`: called after a count
    //! changed, so the owner can reload the product. The first load starts on the next turn of
    //! the event loop.
    StokDepolarPage(QJsonObject product, std::function<void()> onChanged,
                    QWidget *parent = nullptr);
    ~StokDepolarPage() override;

    QString productId() const { return m_productId; }
    bool isLoading() const { return m_loading; }
    //! The rows of the last successful load, as the server sent them.
    const QList<QJsonObject> &rows() const { return m_rows; }
    //! The failed result of the last load; none after a successful one.
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }

    QProgressBar *progressBar() const { return m_progressBar; }
    QWidget *shownPanel() const;
    QWidget *listPanel() const { return m_list; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    //! The "tekrar_dene" of the error panel; null while no load has failed with no rows.
    QWidget *retryButton() const { return m_retry; }
    //! The notice over the kept rows when a later load failed, with its own retry.
    QWidget *staleNotice() const { return m_stale; }
    QLabel *staleText() const { return m_staleText; }
    QWidget *staleRetryButton() const { return m_staleRetry; }

    //! The transfer form; null for users without "depolarArasiTransfer".
    QWidget *transferForm() const { return m_transferForm; }
    widget::SDropDown *sourceDropDown() const { return m_source; }
    widget::SDropDown *targetDropDown() const { return m_target; }
    widget::STextInput *transferInput() const { return m_transferInput; }
    QWidget *transferButton() const { return m_transferButton; }
    //! The selected warehouses, by their "objectId".
    const std::optional<QString> &selectedSource() const { return m_sourceId; }
    const std::optional<QString> &selectedTarget() const { return m_targetId; }

    QList<DepoStockLine *> lines() const { return m_lines; }
    //! The line of the warehouse `depoId`, or null.
    DepoStockLine *lineOf(const QString &depoId) const;

    //! Loads the rows; `showProgress` switches the loading flag on first.
    QCoro::Task<> loadRows(bool showProgress);
    //! What "transfer_et" does.
    QCoro::Task<> transfer();
    //! Opens the count dialog of `row`; after an accepted write calls the change callback and
    //! loads the rows again. Completes when all that is done.
    QCoro::Task<> openCountDialog(DepoCountOp op, QJsonObject row);

private:
    void setLoading(bool loading);
    void rebuild();
    void rebuildLines();
    void rebuildError();
    void rebuildTransferChoices();
    void buildTransferForm(QVBoxLayout *column);
    void retry();

    QString m_productId;
    std::function<void()> m_onChanged;
    DepoStockLine::Allowed m_allowed;
    bool m_canTransfer = false;
    bool m_loading = true;
    QList<QJsonObject> m_rows;
    std::optional<core::RestResult> m_loadFailure;
    core::LatestRequest m_loads;
    std::optional<QString> m_sourceId;
    std::optional<QString> m_targetId;
    widget::TextController *m_quantity = nullptr;

    QProgressBar *m_progressBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_list = nullptr;
    QWidget *m_stale = nullptr;
    QLabel *m_staleText = nullptr;
    QWidget *m_staleRetry = nullptr;
    QWidget *m_transferForm = nullptr;
    widget::SDropDown *m_source = nullptr;
    widget::SDropDown *m_target = nullptr;
    widget::STextInput *m_transferInput = nullptr;
    QWidget *m_transferButton = nullptr;
    QVBoxLayout *m_lineColumn = nullptr;
    QList<DepoStockLine *> m_lines;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QVBoxLayout *m_errorColumn = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace stock
