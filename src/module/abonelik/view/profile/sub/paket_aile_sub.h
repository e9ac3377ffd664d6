#pragma once

// The family members page of a member package: a family package admits further members who use
// it with its holder. The page shows the capacity, the members added and the places left, lets
// staff pick the member to add with the member search and adds it after a confirmation
// ("aile-ekle"). A package that is no family package only gets a warning. The page refuses a
// full package itself; whether the member may join (the holder, a member already in) is the
// server's decision.

#include "core/model/server_record.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QCoroTask>
#include <optional>

class QStackedWidget;

namespace usersearch {
class UserSelectPopup;
}
namespace widget {
class SButtonGrandient;
}

namespace abonelik {

class PaketAileSub : public PackageSubPage
{
    Q_OBJECT
public:
    PaketAileSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);
    ~PaketAileSub() override;

    //! The member chosen to be added; none before one is picked and after an addition.
    const std::optional<core::ServerRecord> &chosenMember() const { return m_member; }
    //! Makes `member` the one to add (what picking it in the member search does); a member
    //! without an object id is not taken.
    void chooseMember(const core::ServerRecord &member);
    //! Forgets the chosen member.
    void clearMember();
    //! The addition: refuse a full package, confirm, send, reload, on-changed.
    QCoro::Task<> ekle();

    //! The member search of the member section; null before the record is shown or for a
    //! package that is no family package.
    usersearch::UserSelectPopup *memberSearch() const { return m_search; }

private:
    void refresh();
    void buildFamilyContent();
    void buildNotFamilyContent();

    std::optional<core::ServerRecord> m_member;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_familyContent = nullptr;
    QWidget *m_notFamilyContent = nullptr;
    QWidget *m_capacity = nullptr;
    usersearch::UserSelectPopup *m_search = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_confirmSection = nullptr;
    QWidget *m_confirmBanner = nullptr;
    widget::SButtonGrandient *m_addButton = nullptr;
};

} // namespace abonelik
