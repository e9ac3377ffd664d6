#pragma once

// `SanalPosOdemeLinkOlustur`: a payment link for one member. The member comes from the member
// search; the POS accounts the server offers for the member's branch follow (one is chosen at
// once). The amount is read as a money text (an unreadable one is refused beside the field; the
// range is the server's), the expiry is the end of the picked day (today unless another is
// picked, at most seven days ahead). The created link's address (behind the configured base)
// shows in a dialog with "Kopyala" and "Aç"; the page closes when the dialog does. One
// idempotency key per form until a create succeeds.

#include "module/sanalPos/api/sanal_pos_api.h"
#include "module/sanalPos/model/sanal_pos_rules.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;

namespace widget {
class SParseDropDown;
class TextController;
} // namespace widget

namespace sanalPos {

//! The page's server calls and its result dialog; tests replace them.
struct LinkOlusturCalls
{
    std::function<QCoro::Task<core::RestResult>(QString memberId)> hazirlik;
    //! The create, behind the form's idempotency key.
    std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject body, QString key)> olustur;
    //! Shows the created link's address; completes when the dialog closes.
    std::function<QCoro::Task<>(QWidget *context, QString address)> showAddress;
};
LinkOlusturCalls linkOlusturCalls();

//! The result dialog's body: the address with "Kopyala" and "Aç", or, without an address, the
//! note "odeme_linki_adresi_yok".
QWidget *linkAdresiBody(const QString &address);

class OdemeLinkOlustur final : public QWidget
{
    Q_OBJECT
public:
    explicit OdemeLinkOlustur(LinkOlusturCalls calls = linkOlusturCalls(),
                              QWidget *parent = nullptr);

    void chooseMember(const core::ServerRecord &member);
    void clearMember();
    void choosePos(std::optional<core::ServerRecord> pos);
    void chooseDay(const QDate &day);
    bool isBusy() const;
    const QList<core::ServerRecord> &poslar() const { return m_poslar; }
    const std::optional<core::ServerRecord> &pos() const { return m_pos; }
    QDate sonGun() const { return m_sonGun; }
    widget::TextController *amount() const { return m_amount; }
    widget::TextController *statementName() const { return m_name; }
    widget::TextController *description() const { return m_description; }
    //! The amount's refusal beside the field; empty when none.
    QString amountError() const;

    QCoro::Task<> create();

private:
    static QCoro::Task<> prepare(QPointer<OdemeLinkOlustur> self, QString memberId);
    void refresh();

    LinkOlusturCalls m_calls;
    std::optional<core::ServerRecord> m_member;
    QList<core::ServerRecord> m_poslar;
    std::optional<core::ServerRecord> m_pos;
    QDate m_sonGun;
    bool m_parcali = false;
    bool m_taksit = false;
    std::optional<QString> m_idempotencyKey;
    widget::TextController *m_amount;
    widget::TextController *m_name;
    widget::TextController *m_description;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_search = nullptr;
    QWidget *m_chosen = nullptr;
    QLabel *m_memberName = nullptr;
    QWidget *m_avatarHolder = nullptr;
    QString m_avatarFor;
    QWidget *m_posGroup = nullptr;
    widget::SParseDropDown *m_posBox = nullptr;
    QWidget *m_posWarning = nullptr;
    QWidget *m_details = nullptr;
    QLabel *m_amountError = nullptr;
    quint64 m_prepares = 0;
};

} // namespace sanalPos
