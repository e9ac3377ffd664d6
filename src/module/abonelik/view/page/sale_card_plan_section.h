#pragma once

// The monthly card plan of the sale page: a card charged on a schedule through one of the
// branch's virtual POS accounts, with a card the provider keeps for the member (a saved card,
// addressed by its token) or a new card typed in. Every value lives in the sale page's state;
// the section builds its controls once, shows the part the state calls for and shows the state
// again on each of its changes. Card data stays in its own fields and in the state's `kart`:
// nothing here logs it.

#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace widget {
class DropDownButton;
class SCheckbox;
class SDateInput;
class SParseDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

//! `SaleCardPlanSection`: the card-plan part of the sale page, placed below its payments.
class SaleCardPlanSection : public QWidget
{
    Q_OBJECT
public:
    //! What the section shows.
    enum class View {
        Hidden,     //!< plan off and no POS account (or an upgrade): takes no space
        SwitchOnly, //!< plan off: only the plan switch
        PosOnly,    //!< plan on, no POS account chosen: only the POS drop-down
        Full,       //!< plan on with an account: the whole form
    };
    //! The part of the section that `state` calls for.
    static View viewFor(const AbonePaketTanimlaNotifier &state);

    //! The days ahead of today a plan may start at the latest.
    static constexpr int kLatestStartDays = 1825;

    explicit SaleCardPlanSection(AbonePaketTanimlaNotifier *state, QWidget *parent = nullptr);
    ~SaleCardPlanSection() override;

    View currentView() const { return m_view; }

    //! The start day as the field shows it, day-month-year without leading zeros (5-1-2026).
    static QString startDayText(QDate day);

    // The controls, for the page's tests.
    widget::SCheckbox *loneSwitch() const { return m_loneSwitch; }
    widget::SParseDropDown *lonePosDropDown() const { return m_lonePos; }
    widget::SCheckbox *formSwitch() const { return m_formSwitch; }
    widget::SParseDropDown *formPosDropDown() const { return m_formPos; }
    //! The start-day field (built again whenever the state's start day changes).
    widget::SDateInput *startDateInput() const { return m_startDate; }
    QLineEdit *chargeCountEdit() const;
    QLineEdit *firstAmountEdit() const;
    QLineEdit *recurringAmountEdit() const;
    //! The refusal shown beside a plan input; hidden while the state took its text.
    QLabel *inputErrorLabel(SaleInput input) const;
    //! The charges the plan makes, one "date  amount" text each, as shown under the amounts.
    QStringList shownSchedule() const;
    widget::SCheckbox *instantPaymentBox() const { return m_instantPayment; }
    QLineEdit *emailEdit() const;
    QRadioButton *newCardChoice() const { return m_newCardChoice; }
    //! The saved-card row of the method choice: shown only while saved cards are listed.
    QWidget *savedCardRow() const { return m_savedCardRow; }
    QRadioButton *savedCardChoice() const { return m_savedCardChoice; }
    QLabel *savedCardCount() const { return m_savedCardCount; }
    QWidget *newCardForm() const { return m_newCardForm; }
    QWidget *savedCardForm() const { return m_savedCardForm; }
    //! The "no saved card" box of the saved-card form.
    QWidget *noSavedCardBox() const { return m_noSavedCard; }
    widget::DropDownButton *savedCardDropDown() const { return m_savedCards; }
    QLineEdit *cardNumberEdit() const;
    QLineEdit *expiryEdit() const;
    QLineEdit *cvvEdit() const;
    QLineEdit *holderEdit() const;
    QWidget *storageNotice() const { return m_notice; }

    //! Shows the state: the part it calls for and the values of every control.
    void refresh();

private:
    QWidget *buildLoneSwitch();
    QWidget *buildLonePos();
    QWidget *buildFullForm();
    QWidget *buildCardInformation(QWidget *parent);
    QWidget *buildSavedCardForm(QWidget *parent);
    QWidget *buildNewCardForm(QWidget *parent);
    widget::STextInput *cardPlanInput(widget::TextController *controller, const QString &hint,
                                      QWidget *parent);
    QWidget *labelledBox(const QString &label, QWidget *field, QWidget *parent,
                         QLabel *error = nullptr);

    //! The plan switch turned: `fromLoneSwitch` also loads the saved cards.
    void switchPlan(bool on, bool fromLoneSwitch);
    //! The POS accounts and the choice a drop-down was last built with.
    struct ShownPos
    {
        QStringList ids;
        QString choice;
        bool operator==(const ShownPos &) const = default;
    };
    //! An account chosen in the drop-down that shows `from`: the saved cards of that account
    //! replace the old ones.
    void choosePos(std::optional<core::ServerRecord> pos, ShownPos &from);
    //! Hands the plan inputs (and `start`) to the state, which rebuilds the plan.
    void pushPlanInputs(std::optional<QDate> start);
    //! The branch and account a saved-card list belongs to ("branch|pos"); `posId` stands for
    //! the chosen account when given.
    QString savedCardsKey(std::optional<QString> posId = std::nullopt) const;
    //! Loads the chosen account's saved cards (the state shows its loading meanwhile).
    void loadSavedCards();
    //! Loads the cards again when the branch or account changed without this section.
    void followOutsideAccountChange();
    void chooseMethod(bool savedCard);
    void chooseSavedCard(int index);
    void placeStartDate(std::optional<QDate> day);
    void refreshPosDropDowns();
    void refreshSavedCards();
    void refreshMethod();
    void refreshErrors();
    void refreshSchedule();
    void refreshCardFields();

    QPointer<AbonePaketTanimlaNotifier> m_state;
    View m_view = View::Hidden;

    QWidget *m_loneSwitchView = nullptr;
    QWidget *m_lonePosView = nullptr;
    QWidget *m_fullView = nullptr;
    widget::SCheckbox *m_loneSwitch = nullptr;
    widget::SParseDropDown *m_lonePos = nullptr;
    widget::SCheckbox *m_formSwitch = nullptr;
    widget::SParseDropDown *m_formPos = nullptr;
    ShownPos m_lonePosShown;
    ShownPos m_formPosShown;

    QVBoxLayout *m_startDateSlot = nullptr;
    widget::SDateInput *m_startDate = nullptr;
    std::optional<QDate> m_shownStart;
    widget::TextController *m_startText = nullptr;
    widget::TextController *m_countText = nullptr;
    widget::TextController *m_firstText = nullptr;
    widget::TextController *m_recurringText = nullptr;
    widget::STextInput *m_countInput = nullptr;
    widget::STextInput *m_firstInput = nullptr;
    widget::STextInput *m_recurringInput = nullptr;
    QLabel *m_countError = nullptr;
    QLabel *m_firstError = nullptr;
    QLabel *m_recurringError = nullptr;
    QLabel *m_schedule = nullptr;
    QStringList m_scheduleLines;
    widget::SCheckbox *m_instantPayment = nullptr;

    widget::TextController *m_emailText = nullptr;
    widget::STextInput *m_emailInput = nullptr;
    QRadioButton *m_newCardChoice = nullptr;
    QWidget *m_newCardRow = nullptr;
    QWidget *m_savedCardDivider = nullptr;
    QWidget *m_savedCardRow = nullptr;
    QRadioButton *m_savedCardChoice = nullptr;
    QLabel *m_savedCardCount = nullptr;
    std::optional<bool> m_shownMethod;
    QWidget *m_newCardForm = nullptr;
    QWidget *m_savedCardForm = nullptr;
    QWidget *m_noSavedCard = nullptr;
    QWidget *m_savedCardPicker = nullptr;
    widget::DropDownButton *m_savedCards = nullptr;
    QLabel *m_savedCardBrand = nullptr;
    QList<QJsonObject> m_shownCards;
    //! The branch and account whose cards were last asked for.
    QString m_cardsFor;
    bool m_cardsQueued = false;

    widget::TextController *m_numberText = nullptr;
    widget::TextController *m_expiryText = nullptr;
    widget::TextController *m_cvvText = nullptr;
    widget::TextController *m_holderText = nullptr;
    widget::STextInput *m_numberInput = nullptr;
    widget::STextInput *m_expiryInput = nullptr;
    widget::STextInput *m_cvvInput = nullptr;
    widget::STextInput *m_holderInput = nullptr;
    QWidget *m_notice = nullptr;
};

} // namespace abonelik
