#pragma once

// The transfer page of a member package: what is left of the package (its days from now to the
// end and its credits) goes to another member. Staff pick the member with the member search,
// see that member's own packages, may start the transferred period where one of them ends or on
// any day from today, and confirm; the server books the transfer ("paket-devret").
//
// The days handed over are fixed when the package is loaded; moving the start moves the end by
// as many days. The target's packages come from "paket-devir-sorgula"; only the answer of the
// latest query counts, so a slow answer for a member that was cleared or replaced meanwhile
// never fills the list of the member now shown.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"
#include "module/usersearch/public/user_select_popup.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace widget {
class SButtonGrandient;
class SDateInput;
class TextController;
} // namespace widget

namespace abonelik {

// The pieces the member-picking operation pages (transfer, family members) share.
namespace sub_member {

//! A figure tile: the icon, a small label and the bold value below it. With `highlight` the tile
//! is tinted in that colour and the icon and value take it. `valueName` names the value's label.
QWidget *statTile(const QString &icon, const QString &label, const QString &value,
                  std::optional<QColor> highlight = std::nullopt, const QString &valueName = {});
//! The full-width primary bar with `text` and a search icon that opens the member search;
//! `onSelect` gets the chosen member.
usersearch::UserSelectPopup *memberSearchBar(const QString &text,
                                             usersearch::UserSelectPopup::OnSelect onSelect,
                                             std::optional<QString> title, QWidget *parent);
//! The chosen member's card: the picture (or a person icon), the name, the phone when known, the
//! balance as the cards show it and, with `withBranch`, the branch; the clear button at the end
//! runs `onClear`.
QWidget *memberCard(const core::ServerRecord &member, bool withBranch,
                    std::function<void()> onClear);
//! The balance line of a member card: "-150.00 TL" (the sign inverted, see memberBalanceText).
QString memberBalanceLine(const QJsonValue &balance);
//! Replaces what `holder` shows by `content`; the old content goes on the next turn, so a
//! button may rebuild the part it sits in.
void replaceContent(QWidget *holder, QWidget *content);

} // namespace sub_member

class PaketDevretmeSub : public PackageSubPage
{
    Q_OBJECT
public:
    //! Asks which packages the target member holds ("paket-devir-sorgula").
    using TargetQuery =
        std::function<QCoro::Task<core::RestResult>(QString userPackId, QString targetUserId)>;

    PaketDevretmeSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PaketDevretmeSub() override;

    //! The days and credits handed over and the transferred period.
    const package_detail::TransferTerms &terms() const { return m_terms; }
    //! The member the package goes to; none before one is picked.
    const std::optional<core::ServerRecord> &targetMember() const { return m_target; }
    //! The target member's packages as the latest query answered them.
    const QList<QJsonObject> &targetPackets() const { return m_targetPackets; }
    bool isLoadingTargetPackets() const { return m_targetsLoading; }

    //! Starts the transferred period at `start` (local time); the end follows by the same days.
    void setStart(const QDateTime &start);
    //! Makes `member` the target (what picking it in the member search does) and asks for its
    //! packages; completes when the answer has been taken or dropped. A member without an
    //! object id is not taken.
    QCoro::Task<> loadTargetPackets(core::ServerRecord member);
    //! Forgets the target member and its packages; a query still on its way is dropped. The
    //! period stays as it is.
    void resetTarget();
    //! The transfer: confirm, send, reload, on-changed. Completes when all is done.
    QCoro::Task<> devret();

    //! The member search of the target section.
    usersearch::UserSelectPopup *memberSearch() const { return m_search; }
    //! Replaces the target query (tests hold an answer back with it).
    void setTargetQuery(TargetQuery query) { m_targetQuery = std::move(query); }

signals:
    //! The target member, its packages or their loading flag changed.
    void targetChanged();

protected:
    void recordFetched() override;

private:
    void buildContent();
    void refresh();
    void refreshSummary();
    void refreshTarget();
    void refreshTargetPackets();
    void refreshConfirmation();
    QWidget *targetPacketRow(const QJsonObject &packet);

    package_detail::TransferTerms m_terms;
    std::optional<core::ServerRecord> m_target;
    QList<QJsonObject> m_targetPackets;
    bool m_targetsLoading = false;
    core::LatestRequest m_targetQueries;
    TargetQuery m_targetQuery;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_tiles = nullptr;
    widget::TextController *m_startText = nullptr;
    widget::SDateInput *m_startInput = nullptr;
    QLabel *m_endText = nullptr;
    QPushButton *m_todayButton = nullptr;
    usersearch::UserSelectPopup *m_search = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_packetsSection = nullptr;
    QWidget *m_confirmSection = nullptr;
    QWidget *m_compareRows = nullptr;
    widget::SButtonGrandient *m_transferButton = nullptr;
};

} // namespace abonelik
