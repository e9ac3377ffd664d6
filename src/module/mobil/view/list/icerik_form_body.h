#pragma once

// `IcerikFormBody`: the announcement and slide form inside the record-list kit's form: branch,
// title, (a slide's order number), text, (an announcement's button label), unlimited or a window
// of two moments, and the cover (and a slide's body) picture, typed, picked from the stored
// files or uploaded, with its preview. A reason the form may not be sent shows under it.

#include "module/mobil/model/icerik_rules.h"
#include "page/record_list/record_form_body.h"

#include <QJsonObject>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace widget {
class SCheckbox;
class SDateInput;
class SDropDown;
class STextInput;
class TextController;
class StorageUploadWidget;
} // namespace widget

namespace storage {
class StorageSelectWidget;
} // namespace storage

namespace mobil {

class IcerikFormBody final : public recordlist::RecordFormBody
{
    Q_OBJECT
public:
    IcerikFormBody(IcerikKind kind, const std::optional<QJsonObject> &record,
                   QList<BranchOption> options, QWidget *parent = nullptr);

    //! Title, text, then the button label (announcements) or the order number (slides), the
    //! cover and the body address.
    QList<widget::TextController *> controllers() const override;
    std::optional<QString> refusal() override;
    QJsonObject values() const override;
    void setBusy(bool busy) override;

    //! The form as it stands.
    IcerikForm form() const;
    //! Chooses a branch as the drop-down would.
    void chooseBranch(const QString &id);
    //! Sets the unlimited switch as a click would.
    void setUnlimited(bool unlimited);
    //! Sets the window as the pickers would.
    void setWindow(std::optional<QDateTime> start, std::optional<QDateTime> end);

    widget::TextController *title() const { return m_title; }
    widget::TextController *text() const { return m_text; }
    widget::TextController *buttonLabel() const { return m_button; }
    widget::TextController *row() const { return m_row; }
    widget::TextController *cover() const { return m_cover; }
    widget::TextController *body() const { return m_body; }
    widget::SDropDown *branchChoice() const { return m_branchChoice; }
    QWidget *datesBox() const { return m_dates; }
    QLabel *errorLabel() const { return m_error; }

private:
    QWidget *pictureRow(const QString &captionKey, const QString &note,
                        widget::TextController *address, const QString &name);

    IcerikKind m_kind;
    IcerikForm m_form;
    QList<BranchOption> m_options;
    widget::TextController *m_title = nullptr;
    widget::TextController *m_text = nullptr;
    widget::TextController *m_button = nullptr;
    widget::TextController *m_row = nullptr;
    widget::TextController *m_cover = nullptr;
    widget::TextController *m_body = nullptr;
    widget::SDropDown *m_branchChoice = nullptr;
    widget::SCheckbox *m_unlimited = nullptr;
    QWidget *m_dates = nullptr;
    widget::SDateInput *m_start = nullptr;
    widget::SDateInput *m_end = nullptr;
    QLabel *m_error = nullptr;
    QList<QWidget *> m_inputs;
};

} // namespace mobil
