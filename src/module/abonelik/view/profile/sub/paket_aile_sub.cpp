/*
 * Shows how many places a family package has and adds a chosen member to it. The view is derived
 * from three things: the held record, the chosen member and the loading and saving flags.
 * `refresh` redraws it from them whenever the base class reports a state change or the choice
 * changes. `ekle` checks capacity, asks for confirmation and hands the call to `runChange`, whose
 * own fetch brings the new figures back through `refresh`. The two content views are built on
 * first need and then kept.
 */
#include "module/abonelik/view/profile/sub/paket_aile_sub.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/paket_devretme_sub.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

PaketAileSub::PaketAileSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
{
    setObjectName(QStringLiteral("paketAileSub"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The order of the first two pages matters: `refresh` selects them by index, 0 for waiting and
    // 1 for not found. The content views are added later in either order, so they are selected by
    // pointer.
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);
    // Waiting for the first record: the busy layer shows the progress.
    m_stack->addWidget(new QWidget);
    m_stack->addWidget(sub_ui::notFoundLabel(QStringLiteral("aileNotFound")));
    // Connected in the constructor, before `start` can run, so the first fetch already reaches
    // `refresh`.
    connect(this, &PackageSubPage::stateChanged, this, &PaketAileSub::refresh);
}

PaketAileSub::~PaketAileSub() = default;

void PaketAileSub::chooseMember(const core::ServerRecord &member)
{
    // The object id is what gets sent and what the idempotency key is tied to, so a record without
    // one could not be added.
    if (member.objectId().isEmpty())
        return;
    m_member = member;
    // Before a record has arrived this only keeps the waiting or not-found page; the choice is
    // held and appears once the family content is built.
    refresh();
}

void PaketAileSub::clearMember()
{
    m_member.reset();
    refresh();
}

QCoro::Task<> PaketAileSub::ekle()
{
    // The button checks only the saving flag; this also covers a direct call, and guarantees that
    // the record and member dereferenced below exist.
    if (isSaving() || !record() || !m_member)
        co_return;
    // Judged by the record of the last successful fetch, before any question is asked, so a full
    // package costs neither a dialog nor a call.
    if (!package_detail::familyCapacity(*record()).open) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("aile_kapasitesi_doldu"))));
        co_return;
    }
    QPointer<PaketAileSub> self(this);
    // A copy, because the choice can change or be cleared while the dialog is open; the member
    // named in the question is then still the one sent.
    const core::ServerRecord member = *m_member;
    // The package's own name wins, and the gym packet name stands in when it is empty.
    const QString packName =
        !record()->packName.isEmpty() ? record()->packName : record()->gymPacketName;
    // Two lines: the member's name, then an arrow and the package name, such as "→ Family 4".
    const QString description = member.get(QStringLiteral("nameSurname")).toString() +
                                QStringLiteral("\n\u2192 ") + packName;
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("aile_uyesi_eklenecek"));
    question.description = description;
    auto asking = widget::Template::confirmDialog(this, {}, question);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // Plain copies for the lambda below, so that the call takes nothing from the page when it is
    // made.
    const QString pack = userPackId();
    const QString memberId = member.objectId();
    // Started apart from the await: temporaries inside a co_await expression are not safe
    // with every compiler this builds with.
    auto change = runChange(
        memberId,
        [pack, memberId](AbonelikApi &client) { return client.paketAileyeEkle(pack, memberId); },
        QStringLiteral("paket_aile_uyesi_eklendi"));
    const bool added = co_await std::move(change);
    // After a refusal or failure the member stays chosen, so another click sends the same id under
    // the same key. After a success the choice is cleared only if it is still this member; one
    // picked in the meantime is kept.
    if (!self || !added)
        co_return;
    // The member is in; the figures shown are those of the reloaded record.
    if (m_member && m_member->objectId() == memberId)
        clearMember();
}

// ---- view -----------------------------------------------------------------------------------

void PaketAileSub::buildNotFamilyContent()
{
    QWidget *banner = sub_ui::infoBanner(QStringLiteral("warning_amber"),
                                         Lang::txt(QStringLiteral("paket_aile_paketi_degil")),
                                         sub_ui::orange700());
    m_notFamilyContent = sub_ui::pageScaffold({sub_ui::section(
        QStringLiteral("priority_high"), Lang::txt(QStringLiteral("uyari")), banner)});
    m_stack->addWidget(m_notFamilyContent);
}

void PaketAileSub::buildFamilyContent()
{
    // The callbacks below are held by widgets and capture this guarded pointer instead of `this`,
    // so a late one finds null and does nothing.
    QPointer<PaketAileSub> self(this);
    // This holder, like the card and confirm banner holders below, starts empty; `refresh` swaps
    // its content and leaves the surrounding layout alone.
    m_capacity = new QWidget;

    auto *memberBox = new QWidget;
    auto *memberColumn = new QVBoxLayout(memberBox);
    memberColumn->setContentsMargins(0, 0, 0, 0);
    memberColumn->setSpacing(0);
    // Picking a member goes through `chooseMember`, so the search has the same id check and redraw
    // as a call from code.
    m_search = sub_member::memberSearchBar(
        Lang::txt(QStringLiteral("pakete_eklenecek_musteri_sec")),
        [self](const core::ServerRecord &member) {
            if (self)
                self->chooseMember(member);
        },
        std::nullopt, memberBox);
    m_search->setObjectName(QStringLiteral("aileMemberSearch"));
    memberColumn->addWidget(m_search);
    m_card = new QWidget(memberBox);
    memberColumn->addWidget(m_card);

    auto *confirm = new QWidget;
    auto *confirmColumn = new QVBoxLayout(confirm);
    confirmColumn->setContentsMargins(0, 0, 0, 0);
    confirmColumn->setSpacing(12);
    m_confirmBanner = new QWidget(confirm);
    confirmColumn->addWidget(m_confirmBanner);
    // The addition runs detached from the click; a click during a save is dropped here, before a
    // coroutine is started.
    m_addButton = new widget::SButtonGrandient(Lang::txt(QStringLiteral("pakete_ekle")),
                                               [self] {
                                                   if (self && !self->isSaving())
                                                       core::fireAndForget(
                                                           self->ekle(), "family member addition");
                                               },
                                               {.height = 44});
    m_addButton->setObjectName(QStringLiteral("aileAddButton"));
    m_addButton->setFixedWidth(220);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_addButton);
    confirmColumn->addLayout(buttonRow);
    m_confirmSection =
        sub_ui::section(QStringLiteral("verified"), Lang::txt(QStringLiteral("ozet")), confirm);
    m_confirmSection->setObjectName(QStringLiteral("aileConfirmSection"));

    m_familyContent = sub_ui::pageScaffold(
        {sub_ui::section(QStringLiteral("groups"), Lang::txt(QStringLiteral("aile_kapasitesi")),
                         m_capacity),
         sub_ui::section(QStringLiteral("person_add"), Lang::txt(QStringLiteral("eklenecek_uye")),
                         memberBox, Lang::txt(QStringLiteral("eklenecek_uye_aciklama"))),
         m_confirmSection});
    m_stack->addWidget(m_familyContent);
}

// Redraws everything from the current state, so it can be called at any time and in any order
// after construction.
void PaketAileSub::refresh()
{
    // The loading flag counts only while there is no record: on a later fetch the present content
    // stays in place under the busy layer. A first fetch that ends without a record leads to the
    // not-found page.
    if (!record()) {
        m_stack->setCurrentIndex(isLoading() ? 0 : 1);
        return;
    }
    // Decided anew for each record, so a fetch that changes the package's kind switches the view;
    // the view built earlier stays in the stack.
    if (!package_detail::isFamilyPackage(*record())) {
        if (!m_notFamilyContent)
            buildNotFamilyContent();
        m_stack->setCurrentWidget(m_notFamilyContent);
        return;
    }
    if (!m_familyContent)
        buildFamilyContent();
    m_stack->setCurrentWidget(m_familyContent);

    // The figures are computed afresh from the record and never counted up locally, so an addition
    // shows only once the package has been fetched again.
    const package_detail::FamilyCapacity figures = package_detail::familyCapacity(*record());
    auto *tiles = new QWidget;
    auto *row = new QHBoxLayout(tiles);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(sub_member::statTile(
        QStringLiteral("flag"), Lang::txt(QStringLiteral("toplam_slot")),
        QString::number(figures.capacity), std::nullopt, QStringLiteral("aileCapacityValue")));
    row->addWidget(sub_member::statTile(
        QStringLiteral("check_circle_outline"), Lang::txt(QStringLiteral("kullanilan")),
        QString::number(figures.added), std::nullopt, QStringLiteral("aileAddedValue")));
    // With 0 places left, or a negative figure, the value takes the error colour; from 1 upwards
    // it is green.
    row->addWidget(
        sub_member::statTile(QStringLiteral("add_circle_outline"),
                             Lang::txt(QStringLiteral("kalan")), QString::number(figures.left),
                             figures.left < 1 ? tmpl::getColors().error : sub_ui::green700(),
                             QStringLiteral("aileLeftValue")));
    row->addStretch(1);
    sub_member::replaceContent(m_capacity, tiles);

    // Search and card exclude each other: a chosen member hides the search and shows the card, and
    // removing the card's member brings the search back.
    m_search->setVisible(!m_member);
    QPointer<PaketAileSub> self(this);
    sub_member::replaceContent(m_card, m_member
                                           ? sub_member::memberCard(*m_member, false,
                                                                    [self] {
                                                                        if (self)
                                                                            self->clearMember();
                                                                    })
                                           : nullptr);
    m_card->setVisible(bool(m_member));

    // Depends on the choice alone. For a full package the section still appears, with the capacity
    // error in place of the notice, and `ekle` does the refusing.
    m_confirmSection->setVisible(bool(m_member));
    QWidget *banner =
        figures.open
            ? sub_ui::infoBanner(QStringLiteral("info"),
                                 Lang::txt(QStringLiteral("aile_uyesi_uyari")), sub_ui::orange700())
            : sub_ui::infoBanner(QStringLiteral("report"),
                                 Lang::txt(QStringLiteral("aile_kapasitesi_doldu")),
                                 tmpl::getColors().error);
    sub_member::replaceContent(m_confirmBanner, banner);
    // Saving on and off both emit `stateChanged`, which leads here, so the label turns to "..."
    // during a change and back afterwards.
    m_addButton->label()->setText(isSaving() ? QStringLiteral("...")
                                             : Lang::txt(QStringLiteral("pakete_ekle")));
}

} // namespace abonelik
