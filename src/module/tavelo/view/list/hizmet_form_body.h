#pragma once

// `HizmetFormBody`: the inputs of the service definition form (`HizmetEklemeDialog`,
// `HizmetDuzenlemeDialog`) inside the record-list kit's form: name, branch, the five flags with
// their notes and the four numbers. A number that is not blank and not a whole number of at
// least 0 is refused beside its input, naming the field, and nothing is sent.

#include "module/tavelo/model/catalogue_rules.h"
#include "page/record_list/record_form_body.h"

#include <QJsonObject>
#include <array>
#include <optional>

class QLabel;

namespace widget {
class SCheckbox;
class SDropDown;
class STextInput;
class TextController;
} // namespace widget

namespace tavelo {

class HizmetFormBody : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    //! The form over `record` (none: a new service); `branches` are the branch entries after
    //! "tum_subeler".
    HizmetFormBody(const std::optional<QJsonObject> &record,
                   QList<std::pair<QString, QString>> branches, QWidget *parent = nullptr);

    //! Name, then the four numbers in their order.
    QList<widget::TextController *> controllers() const override;
    std::optional<QString> refusal() override;
    //! The service body's keys; numbers as numbers or null.
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    ServiceForm form() const;
    widget::SDropDown *branchChoice() const { return m_branchChoice; }
    widget::SCheckbox *flagBox(int index) const { return m_flagBoxes[std::size_t(index)]; }
    //! The reason beside the numbers; hidden while there is none.
    QLabel *numberError() const { return m_numberError; }

private:
    widget::TextController *m_name = nullptr;
    std::array<widget::TextController *, 4> m_numbers{};
    std::array<bool, 5> m_flags{};
    QString m_branch;
    widget::SDropDown *m_branchChoice = nullptr;
    std::array<widget::SCheckbox *, 5> m_flagBoxes{};
    QList<QWidget *> m_inputs;
    QLabel *m_numberError = nullptr;
};

//! The service values of a body as `HizmetFormBody::values` gives them.
HizmetValues hizmetValuesOf(const QJsonObject &values);

} // namespace tavelo
