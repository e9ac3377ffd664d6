#pragma once

// The wallet operations page (`SanalCuzdanIslemleri`): one row of five buttons over the view of
// the action chosen: credit load (SanalKrediYuklePage), credit deduction and gift credit (two
// small forms of this page sharing one amount and one message), transfer to a cash register
// (SanalCuzdanKasayaAktar) and the wallet statement. It opens in a dialog as large as the window
// allows (`openSanalCuzdanIslemleri`); a gift, deduction, load or transfer that succeeded closes
// that dialog with true, so that the opener reloads what it shows.
//
// Leaving an action drops its view: coming back to the credit load starts a fresh form with
// new loads. The gift and deduction amounts are read with Money::parse and refused here when
// unreadable or not above 0, before the confirmation is asked.

#include "core/model/server_record.h"
#include "module/finans/notifier/page/kredi_ekle_page_notifier.h"
#include "module/finans/notifier/page/sanal_cuzdan_islem_notifier.h"
#include "module/finans/view/page/sanal_cuzdan/sanal_cuzdan_kasaya_aktar.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class TextController;
} // namespace widget

namespace finans {

class SanalKrediYuklePage;

//! `SanalCuzdanIslemleri`: see the top of this file.
class SanalCuzdanIslemleri : public QWidget
{
    Q_OBJECT
public:
    //! What the embedded views are given in place of the server and the application's branch
    //! state (tests); unset parts take the real ones.
    struct Seams
    {
        std::optional<KrediEklePageNotifier::Calls> loadCalls;
        std::optional<SanalCuzdanKasayaAktar::Calls> transferCalls;
        std::optional<QList<core::ServerRecord>> branches;
        std::optional<core::ServerRecord> currentBranch;
    };

    explicit SanalCuzdanIslemleri(core::ServerRecord member, QWidget *parent = nullptr);
    ~SanalCuzdanIslemleri() override;

    void setSeams(Seams seams) { m_seams = std::move(seams); }
    SanalCuzdanIslemNotifier &notifier() { return *m_notifier; }
    QSize sizeHint() const override;

    //! The start step: loading goes off and the current action's view is built.
    void start();
    //! The gift or deduction button: the amount check, the confirmation, then the call; on
    //! success the notice and the enclosing dialog closed with true, on a refusal its message
    //! and the form as it was filled.
    QCoro::Task<> submit();

    // What the user sees, for tests.
    widget::SButton *actionButton(const QString &action) const;
    //! The action whose button is drawn in the active style.
    QString activeAction() const;
    bool showsSpinner() const;
    //! The view under the button row; null for an action outside the row.
    QWidget *currentView() const { return m_view; }
    SanalKrediYuklePage *loadPage() const;
    SanalCuzdanKasayaAktar *transferView() const;
    //! The gift or deduction form's button; null while another action is shown.
    widget::SButton *submitButton() const;
    widget::TextController *amountText() const { return m_amountText; }
    widget::TextController *messageText() const { return m_messageText; }

signals:
    //! A gift, deduction, load or transfer succeeded (the enclosing dialog is closing).
    void succeeded();

private:
    void onChanged();
    void rebuildButtons();
    void rebuildView();
    QWidget *buildCreditForm(bool gift);

    SanalCuzdanIslemNotifier *m_notifier = nullptr;
    Seams m_seams;
    widget::TextController *m_amountText = nullptr;
    widget::TextController *m_messageText = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_spinnerPage = nullptr;
    QWidget *m_main = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QWidget *m_buttonRow = nullptr;
    QHash<QString, QPointer<widget::SButton>> m_buttons;
    QPointer<QWidget> m_view;
    QPointer<widget::SButton> m_submit;
    QString m_shownAction;
    bool m_started = false;
};

//! The wallet operations page of `member` in a dialog titled "sanal_cuzdan_islemleri" with a
//! wallet icon, as large as the window allows. True when a gift, deduction, load or transfer
//! succeeded; false when it was closed by its close button.
QCoro::Task<bool> openSanalCuzdanIslemleri(QPointer<QWidget> context, core::ServerRecord member);

} // namespace finans
