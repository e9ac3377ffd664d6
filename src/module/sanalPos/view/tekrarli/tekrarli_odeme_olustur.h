#pragma once

// `SanalPosTekrarliOdemeOlustur`: a new recurring card payment plan for one member. The member
// comes from the member search (its e-mail and phone fill the fields); the POS accounts the
// server offers for the member's branch follow (one is chosen at once), then the member's saved
// cards at that account (when there are some, the page starts with them). The card is a saved
// one or a new one typed in; the plan has its first and recurring amounts (read as money, a
// comma the decimal separator), count, frequency, start day and whether the first payment is
// taken at once. The save carries one idempotency key until it succeeds; after any success the
// form closes, and with the created plan its detail page opens.

#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QDate>
#include <QJsonArray>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace widget {
class SParseDropDown;
class TextController;
} // namespace widget

namespace sanalPos {

class KartAlanlari;

//! The page's server calls and what follows a success; tests replace them.
struct OlusturCalls
{
    std::function<QCoro::Task<core::RestResult>(QString memberId)> hazirlik;
    std::function<QCoro::Task<core::RestResult>(QString memberId, QString posId)> kayitliKartlar;
    //! The save, behind the form's idempotency key.
    std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject body, QString posId,
                                                QString memberId, QString key)>
        kaydet;
    //! After a success: closes the form and, with the created plan, opens its detail page.
    std::function<void(QWidget *form, std::optional<QJsonObject> plan)> finished;
};
OlusturCalls olusturCalls();

class TekrarliOdemeOlustur final : public QWidget
{
    Q_OBJECT
public:
    explicit TekrarliOdemeOlustur(OlusturCalls calls = olusturCalls(), QWidget *parent = nullptr);

    void chooseMember(const core::ServerRecord &member);
    void clearMember();
    void choosePos(std::optional<core::ServerRecord> pos);
    void chooseSavedMode(bool saved);
    void chooseSavedCard(int index);
    void chooseStart(const QDate &day);
    QCoro::Task<> submit();

    bool isBusy() const;
    bool savedMode() const { return m_saved; }
    const std::optional<core::ServerRecord> &pos() const { return m_pos; }
    const QJsonArray &savedCards() const { return m_cards; }
    KartAlanlari *cardFields() const { return m_fields; }
    QLineEdit *emailEdit() const;
    QLineEdit *firstAmountEdit() const;
    QLineEdit *recurringAmountEdit() const;
    QLineEdit *countEdit() const;
    QLineEdit *frequencyEdit() const;
    QComboBox *unitBox() const { return m_unit; }
    QCheckBox *instantBox() const { return m_instant; }
    //! The messages under the fields, by field: "email", "firstAmount", "recurringAmount",
    //! "count", "frequency"; empty when none.
    QString errorOf(const QString &field) const;
    //! Whether the form ended after a success.
    bool isFinished() const { return m_finished; }

private:
    static QCoro::Task<> prepare(QPointer<TekrarliOdemeOlustur> self, QString memberId);
    static QCoro::Task<> loadCards(QPointer<TekrarliOdemeOlustur> self);
    void refresh();
    void setBusy(bool busy);
    QLabel *errorLabel(const QString &name);

    OlusturCalls m_calls;
    std::optional<core::ServerRecord> m_member;
    QList<core::ServerRecord> m_poslar;
    std::optional<core::ServerRecord> m_pos;
    QJsonArray m_cards;
    bool m_saved = false;
    QString m_token;
    std::optional<QDate> m_start;
    std::optional<QString> m_idempotencyKey;
    bool m_finished = false;
    quint64 m_steps = 0;
    widget::TextController *m_email;
    widget::TextController *m_phone;
    widget::TextController *m_first;
    widget::TextController *m_recurring;
    widget::TextController *m_count;
    widget::TextController *m_every;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_search = nullptr;
    QWidget *m_chosen = nullptr;
    QLabel *m_memberName = nullptr;
    QWidget *m_posGroup = nullptr;
    widget::SParseDropDown *m_posBox = nullptr;
    QWidget *m_details = nullptr;
    QRadioButton *m_newMode = nullptr;
    QRadioButton *m_savedModeButton = nullptr;
    QStackedWidget *m_cardForms = nullptr;
    KartAlanlari *m_fields = nullptr;
    QComboBox *m_savedBox = nullptr;
    QLabel *m_noSaved = nullptr;
    QComboBox *m_unit = nullptr;
    QCheckBox *m_instant = nullptr;
    QHash<QString, QLabel *> m_errors;
    QHash<QString, QLineEdit *> m_edits;
};

} // namespace sanalPos
