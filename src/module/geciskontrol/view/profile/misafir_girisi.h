#pragma once

// The member profile's guest-entry page: the member's guest passes (reference member, branch,
// date of use) counted in two figures, a popup that records a new one and a cancellation behind
// a confirmation. Only the latest list load is applied. The popup's "kaydet" is ignored while
// its request is out, so a double tap records one guest pass, not two.

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class SParseDropDown;
}

namespace geciskontrol {

class MisafirGirisi : public QWidget
{
    Q_OBJECT
public:
    //! `branches`: the branch records the popup offers; none reads the window's branch state
    //! once. `now`: the clock of the month's figure and the popup's preset date.
    explicit MisafirGirisi(core::ServerRecord member,
                           std::optional<QList<core::ServerRecord>> branches = {},
                           std::function<QDateTime()> now = {}, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<QJsonObject> &gecisler() const { return m_passes; }

    //! Loads the list again; completes when it is shown (or was replaced by a later load).
    QCoro::Task<> load();
    //! The popup, as "gecis_ekle" opens it; completes once it has closed and the list was
    //! reloaded.
    QCoro::Task<> gecisPopup();
    //! Cancels the guest pass `id` after the confirmation, then reloads the list.
    QCoro::Task<> onDelete(QString id);

    // The popup's choices; they outlive the popup (the branch is kept for the next one).
    const std::optional<core::ServerRecord> &referans() const { return m_referans; }
    void setReferans(std::optional<core::ServerRecord> member);
    const std::optional<core::ServerRecord> &branch() const { return m_branch; }
    void setBranch(std::optional<core::ServerRecord> branch);
    const std::optional<QDateTime> &date() const { return m_date; }
    void setDate(std::optional<QDateTime> date);
    bool isSaving() const { return m_saving; }
    //! "kaydet": checks the choices and sends the guest pass; ignored while one is out.
    //! Completes with true when it was recorded.
    QCoro::Task<bool> save();

signals:
    //! The popup's content changed (a choice, the saving state): its body follows, built anew
    //! only when its shape changed.
    void popupChanged();
    //! The popup should close: the guest pass was recorded.
    void popupDone();

private:
    void rebuild();
    QWidget *buildHeader();
    QWidget *buildStatRow();
    QWidget *buildListSection();
    QWidget *gecisCard(const QJsonObject &pass);
    QWidget *popupBody();
    QWidget *popupFooter();
    //! What decides the popup body's controls (saving, the reference member): while it stays, a
    //! choice shows in the body's own controls, which keep the focus.
    QString popupShape() const;
    void followPopup();

    core::ServerRecord m_member;
    GecisKontrolProvider m_provider;
    std::function<QDateTime()> m_now;
    QList<core::ServerRecord> m_branches;
    bool m_loading = true;
    bool m_saving = false;
    QList<QJsonObject> m_passes;
    std::optional<core::ServerRecord> m_referans;
    std::optional<core::ServerRecord> m_branch;
    std::optional<QDateTime> m_date;
    core::LatestRequest m_loads;
    QVBoxLayout *m_column = nullptr;
    //! The shape the popup body was last built for, and its branch drop-down.
    QString m_popupShape;
    QPointer<widget::SParseDropDown> m_popupBranches;
};

} // namespace geciskontrol
