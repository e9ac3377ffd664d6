#pragma once

// `PortfoyAktarim`: moves one representative's portfolio to another inside one branch. The
// branch's representatives come from the transfer preparation; the command asks for
// confirmation and sends the choices and the three flags as they are held. A command without a
// source or a target sends nothing and says "temsilci_secin"; a refused preparation clears the
// previous branch's representatives and both choices, so none of them is sent under the new
// branch.

#include "core/model/server_record.h"
#include "module/crm/api/portfoy/portfoy_api.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace widget {
class BranchNotifier;
class SCheckbox;
class SParseDropDown;
} // namespace widget

namespace crm {

class PortfoyAktarim final : public QWidget
{
    Q_OBJECT
public:
    //! Asks before the transfer goes; true to send. The framework's confirmation by default.
    using Confirm = std::function<QCoro::Task<bool>(QWidget *context)>;

    explicit PortfoyAktarim(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    void chooseBranch(const core::ServerRecord &branch);
    void chooseSource(std::optional<core::ServerRecord> representative);
    void chooseTarget(std::optional<core::ServerRecord> representative);
    void setMoveRepresentations(bool on);
    void setMoveAllLeads(bool on);
    void setMoveActiveLeads(bool on);
    //! The command: confirmation, then the transfer.
    QCoro::Task<> transfer();

    bool loading() const { return m_loading; }
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    const std::optional<core::ServerRecord> &source() const { return m_source; }
    const std::optional<core::ServerRecord> &target() const { return m_target; }
    //! What the command sends now.
    PortfoyApi::Transfer request() const;

private:
    QCoro::Task<> loadRepresentatives(QString branchId);
    void setLoading(bool on);
    void refresh();

    std::shared_ptr<PortfoyApi> m_api = std::make_shared<PortfoyApi>();
    Confirm m_confirm;
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    QList<core::ServerRecord> m_representatives;
    std::optional<core::ServerRecord> m_source;
    std::optional<core::ServerRecord> m_target;
    bool m_loading = false;
    bool m_moveRepresentations = true;
    bool m_moveAllLeads = false;
    bool m_moveActiveLeads = false;

    QStackedLayout *m_stack = nullptr;
    widget::SParseDropDown *m_branchDrop = nullptr;
    QWidget *m_transferPanel = nullptr;
    widget::SParseDropDown *m_sourceDrop = nullptr;
    widget::SParseDropDown *m_targetDrop = nullptr;
    widget::SCheckbox *m_representationsBox = nullptr;
    widget::SCheckbox *m_allLeadsBox = nullptr;
    widget::SCheckbox *m_activeLeadsBox = nullptr;
};

} // namespace crm
