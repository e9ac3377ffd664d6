#pragma once

// `PlakaEklemePage`: records a licence plate for a member. The user picks the member through the
// member search, types the plate (7 to 9 characters after trimming, inner spaces count) and
// saves; a tap during a save is ignored, so a double tap stores one plate. A stored plate closes
// the page with true; a refused one keeps the plate and the member.

#include "core/model/server_record.h"
#include "widget/layout/entry_page.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace widget {
class SButton;
}

namespace plaka {

class PlakaNotifier;

class PlakaEklemePage final : public QWidget
{
    Q_OBJECT
public:
    //! Starts loading the first page of plates at once.
    explicit PlakaEklemePage(QWidget *parent = nullptr);

    PlakaNotifier *notifier() const { return m_notifier; }
    //! The plate's owner, as the member search chose it.
    void setMember(const core::ServerRecord &member);
    const std::optional<core::ServerRecord> &member() const { return m_member; }
    //! What a tap on the save button does.
    void save();
    bool isSaving() const { return m_saving; }

    QLineEdit *plateField() const { return m_plate; }
    QLabel *plateError() const { return m_plateError; }
    QWidget *memberSelector() const { return m_selector; }
    widget::SButton *saveButton() const { return m_save; }

private:
    static QCoro::Task<> runSave(QPointer<PlakaEklemePage> self);
    void follow();
    QWidget *memberCard();
    QWidget *plateCard();

    PlakaNotifier *m_notifier;
    widget::EntryPage m_frame;
    QWidget *m_selector = nullptr;
    QLabel *m_selectorText = nullptr;
    QWidget *m_summary = nullptr;
    QLabel *m_summaryName = nullptr;
    QLabel *m_summaryPhone = nullptr;
    QLabel *m_summaryBranch = nullptr;
    QLineEdit *m_plate = nullptr;
    QLabel *m_plateError = nullptr;
    widget::SButton *m_save = nullptr;
    std::optional<core::ServerRecord> m_member;
    bool m_saving = false;
};

} // namespace plaka
