#pragma once

// `KampanyaFormBody`: the inputs of the campaign form inside the record-list kit's form: name,
// description, the "suresiz" switch with the two dates, the kind and the number of the kind. A
// reason the form may not be sent shows beside the input it concerns.

#include "module/abonelik/model/kampanya_record.h"
#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <optional>

class QLabel;

namespace widget {
class SCheckbox;
class SDateInput;
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace abonelik {

//! The campaign form over `record` (none: a new campaign: switch on, kind "sabit", both dates
//! now).
class KampanyaFormBody : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    explicit KampanyaFormBody(const std::optional<QJsonObject> &record, QWidget *parent = nullptr);

    //! Name, description, percentage and amount.
    QList<widget::TextController *> controllers() const override;
    std::optional<QString> refusal() override;
    //! The campaign body the server receives.
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    //! The form as it stands.
    KampanyaForm form() const;

    widget::STextInput *nameInput() const { return m_nameInput; }
    widget::STextInput *descriptionInput() const { return m_descriptionInput; }
    widget::SCheckbox *allTimeSwitch() const { return m_allTimeSwitch; }
    QWidget *datesBox() const { return m_dates; }
    widget::SDateInput *startInput() const { return m_start; }
    widget::SDateInput *expiryInput() const { return m_expiry; }
    widget::SDropDown *kindChoice() const { return m_kindChoice; }
    QWidget *percentBox() const { return m_percentBox; }
    QWidget *amountBox() const { return m_amountBox; }
    widget::STextInput *percentInput() const { return m_percentInput; }
    widget::STextInput *amountInput() const { return m_amountInput; }
    //! The reason shown beside an input; hidden while there is none.
    QLabel *inputError(KampanyaInput input) const;

    //! Sets the switch as a click would.
    void setAllTime(bool allTime);
    //! Chooses the kind as the drop-down would.
    void setKind(const QString &kind);

private:
    void showSections();

    widget::TextController *m_name = nullptr;
    widget::TextController *m_description = nullptr;
    widget::TextController *m_percent = nullptr;
    widget::TextController *m_amount = nullptr;
    bool m_allTime = true;
    QString m_kind = kKampanyaSabit;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_expiryDate;
    widget::STextInput *m_nameInput = nullptr;
    widget::STextInput *m_descriptionInput = nullptr;
    widget::SCheckbox *m_allTimeSwitch = nullptr;
    QWidget *m_dates = nullptr;
    widget::SDateInput *m_start = nullptr;
    widget::SDateInput *m_expiry = nullptr;
    widget::SDropDown *m_kindChoice = nullptr;
    QWidget *m_percentBox = nullptr;
    QWidget *m_amountBox = nullptr;
    widget::STextInput *m_percentInput = nullptr;
    widget::STextInput *m_amountInput = nullptr;
    QLabel *m_nameError = nullptr;
    QLabel *m_datesError = nullptr;
    QLabel *m_percentError = nullptr;
    QLabel *m_amountError = nullptr;
};

} // namespace abonelik
