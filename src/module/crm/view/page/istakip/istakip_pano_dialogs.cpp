/*
 * Opens three modal flows over the board: adding a participant, listing and removing participants,
 * and restoring archived cards. Each dialog hands `openDialog` a lambda that builds its content
 * from state kept outside the widgets, in a shared object or in the notifier. A handler that
 * changes what is shown passes the change to `refresh`, so the content is built again from that
 * state. Calls to the notifier run as detached coroutines, which hold the notifier and the dialog
 * through `QPointer` because either may go away during an await.
 */
#include "module/crm/view/page/istakip/istakip_pano_dialogs.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/view/page/istakip/pano_card_delegate.h"
#include "module/crm/view/widget/istakip/is_takip_card.h"
#include "module/crm/view/widget/istakip/istakip_buttons.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/record_list/record_list_model.h"
#include "template/icon/material_icon.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/style/style.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace crm {

namespace {

// Runs a dialog's task to its end without blocking the caller, and drops the value it closes with.
// The dialogs here pass their outcome through the notifier or shared state instead. `what` is
// handed on to `fireAndForget` as the label.
void pdAwait(QCoro::Task<QVariant> dialog, const char *what)
{
    // The task goes in as a parameter, not as a capture: a coroutine's parameters are moved into
    // its frame, while captures stay in the lambda object, which is gone once this statement ends.
    // The other coroutine lambdas below follow the same rule.
    core::fireAndForget(
        [](QCoro::Task<QVariant> dialog) -> QCoro::Task<> {
            co_await std::move(dialog);
        }(std::move(dialog)),
        what);
}

} // namespace

QString participantDate(const QJsonValue &value)
{
    // A missing key reads as an undefined value, which is not a string either, so it ends here as
    // well.
    if (!value.isString())
        return QStringLiteral("-");
    const QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return QStringLiteral("-");
    // Converted to local time before the day is taken, since the day can differ: 22:30 UTC on the
    // 1st is 01:30 on the 2nd at UTC+3, and shows as day 02.
    return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// Works in two steps inside one dialog: first the user is picked, then a role for that user. The
// body and the footer are built by separate lambdas that share one `RoleForm`, so a choice made in
// the body decides whether the footer offers its confirm button.
void showUserRoleDialog(QWidget *context, IstakipPanoNotifier *notifier)
{
    // What has been chosen so far. It lives outside the widgets because these are built anew after
    // a choice and would lose it.
    struct RoleForm
    {
        // Empty while the picker is shown; a value switches the body to the avatar, name and role
        // step.
        std::optional<core::ServerRecord> user;
        std::optional<QString> role;
        // True from the confirm click onwards; nothing here sets it back, as the dialog closes
        // after the call.
        bool saving = false;
    };
    // Shared ownership, because this function returns while the dialog is still open and the
    // lambdas go on using the form.
    auto form = std::make_shared<RoleForm>();
    const QPointer<IstakipPanoNotifier> n(notifier);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("katilimci_ekle"));
    options.onBottomWidget = [form, n](core::Context dialogContext, core::DialogRefresh) {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->addStretch(1);
        auto *cancel =
            istakipTextButton("istakipRolIptal", nullptr, Lang::txt(QStringLiteral("iptal")));
        const QPointer<QWidget> dialog(dialogContext);
        // `footer` is the connection's context, so the handler goes away with the footer it was
        // built for.
        QObject::connect(cancel, &QPushButton::clicked, footer, [dialog] {
            if (dialog)
                core::Navigator::popFrom(dialog);
        });
        row->addWidget(cancel);
        // The confirm button exists only when both choices are made and no save is running. With a
        // user but no role, for instance, the footer holds cancel alone.
        if (form->user && form->role && !form->saving) {
            auto *confirm =
                istakipTextButton("istakipRolOnayla", nullptr, Lang::txt(QStringLiteral("onayla")));
            QObject::connect(confirm, &QPushButton::clicked, footer, [form, n, dialog] {
                if (!n || form->saving)
                    return;
                // Set before the coroutine starts, so a second click on the same button stops at
                // the check above and does not add the participant twice.
                form->saving = true;
                core::fireAndForget(
                    [](QPointer<IstakipPanoNotifier> n, QString role, QString user,
                       QPointer<QWidget> dialog) -> QCoro::Task<> {
                        auto adding = n->katilimciEkle(role, user);
                        co_await std::move(adding);
                        // The user may have closed the dialog while the call was running, so the
                        // pointer is tested after the await and not before it.
                        if (dialog)
                            core::Navigator::popFrom(dialog);
                    }(n, *form->role, form->user->objectId(), dialog),
                    "istakip: participant added");
            });
            row->addWidget(confirm);
        }
        return footer;
    };
    pdAwait(
        core::Manager::openDialog(
            [form](core::Context, core::DialogRefresh refresh) -> QWidget * {
                auto *body = new QWidget;
                body->setObjectName(QStringLiteral("istakipRolFormu"));
                auto *v = new QVBoxLayout(body);
                if (form->saving) {
                    v->addWidget(widget::busyBar(QStringLiteral("istakipRolKaydediliyor")));
                    return body;
                }
                if (!form->user) {
                    auto *face = istakipTextButton("istakipKatilimciSec", nullptr,
                                                   Lang::txt(QStringLiteral("katilimci_sec")));
                    // The button is only the popup's visible face. With mouse events passing
                    // through it, the click reaches the `UserSelectPopup` around it instead of
                    // being taken by the button.
                    face->setAttribute(Qt::WA_TransparentForMouseEvents);
                    v->addWidget(new usersearch::UserSelectPopup(
                        face, [form, refresh](const core::ServerRecord &user) {
                            // `user` is a reference valid for this call, so it is copied into the
                            // change. Going through `refresh` moves the body to the role step and
                            // lets the footer be built again too.
                            refresh([form, user] { form->user = user; });
                        }));
                } else {
                    auto *row = new QHBoxLayout;
                    row->addWidget(new widget::SAvatar(
                        form->user->get(QStringLiteral("avatarUrl")).toString(),
                        form->user->get(QStringLiteral("nameSurname")).toString(), false, 40, 40));
                    row->addWidget(
                        new QLabel(form->user->get(QStringLiteral("nameSurname")).toString()), 1);
                    auto *clear = new QToolButton;
                    clear->setObjectName(QStringLiteral("istakipKatilimciBirak"));
                    clear->setIcon(
                        QIcon(tmpl::MaterialIcon::pixmap(QStringLiteral("clear"), Qt::red, 18)));
                    // Drops the user only; a role already chosen stays in the form and is
                    // preselected again when the next user is picked.
                    QObject::connect(clear, &QToolButton::clicked, body,
                                     [form, refresh] { refresh([form] { form->user.reset(); }); });
                    row->addWidget(clear);
                    v->addLayout(row);
                    auto *roles = new QComboBox;
                    roles->setObjectName(QStringLiteral("istakipRolSecimi"));
                    roles->setPlaceholderText(Lang::txt(QStringLiteral("rol_seciniz")));
                    for (const auto &[value, key] : panoOfferedRoleKeys().keys)
                        roles->addItem(Lang::txt(key), value);
                    // Without a role the index is -1, which makes the combo box show its
                    // placeholder. `findData` also gives -1 for a value that is not among the
                    // offered ones.
                    roles->setCurrentIndex(form->role ? roles->findData(*form->role) : -1);
                    // `activated` fires on a user's choice only, unlike `currentIndexChanged`, so
                    // the `setCurrentIndex` above cannot start another refresh while the body is
                    // being built.
                    QObject::connect(roles, &QComboBox::activated, body,
                                     [form, refresh, roles](int index) {
                                         // Read out before `refresh`, and captured by value, so
                                         // that the change does not depend on this combo box,
                                         // which belongs to the body being replaced.
                                         const QString role = roles->itemData(index).toString();
                                         refresh([form, role] { form->role = role; });
                                     });
                    v->addWidget(roles);
                }
                return body;
            },
            context, options),
        "istakip: role dialog");
}

// Switches between the list of people and a busy bar through one shared flag. The rows are read
// from the notifier at each build, so no copy of the list has to be kept in step after a removal.
void showParticipantsDialog(QWidget *context, IstakipPanoNotifier *notifier)
{
    // One flag for the whole dialog and not one per row: while a removal runs, the bar replaces
    // every row, so only one can be under way at a time.
    auto removing = std::make_shared<bool>(false);
    const QPointer<IstakipPanoNotifier> n(notifier);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("katilimcilar"));
    pdAwait(
        core::Manager::openDialog(
            [n, removing](core::Context, core::DialogRefresh refresh) -> QWidget * {
                auto *body = new QWidget;
                body->setObjectName(QStringLiteral("istakipKatilimcilar"));
                auto *v = new QVBoxLayout(body);
                if (*removing || !n) {
                    v->addWidget(widget::busyBar(QStringLiteral("istakipKatilimciSiliniyor")));
                    return body;
                }
                // The notifier's participants as the server last sent them: a refused removal
                // keeps its row.
                const QList<QJsonObject> people = n->participants();
                if (people.isEmpty()) {
                    auto *none = new QLabel(Lang::txt(QStringLiteral("henuz_katilimci_yok")));
                    none->setAlignment(Qt::AlignCenter);
                    v->addWidget(none);
                }
                for (const QJsonObject &person : people) {
                    auto *row = new QHBoxLayout;
                    row->addWidget(new widget::SAvatar(
                        person.value(QStringLiteral("katilimciavatar")).toString(),
                        person.value(QStringLiteral("katilimci")).toString(),
                        person.value(QStringLiteral("katilimciiswoman")).toBool(), 40, 40));
                    auto *texts = new QVBoxLayout;
                    const QString name = person.value(QStringLiteral("katilimci")).toString();
                    auto *nameLabel =
                        new QLabel(name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name);
                    nameLabel->setObjectName(QStringLiteral("istakipKatilimciAdi"));
                    texts->addWidget(nameLabel);
                    texts->addWidget(new QLabel(Lang::txt(QStringLiteral("tarih")) +
                                                QStringLiteral(": ") +
                                                participantDate(person.value("createdAt"))));
                    const QString role = person.value(QStringLiteral("role")).toString();
                    // A role without a text key gives an empty label, so `Lang::txt` is not asked
                    // for an empty key.
                    const QString roleKey = panoRoleKeys().keyOf(role);
                    auto *roleLabel =
                        new QLabel(roleKey.isEmpty() ? QString() : Lang::txt(roleKey));
                    roleLabel->setObjectName(QStringLiteral("istakipKatilimciRolu"));
                    texts->addWidget(roleLabel);
                    row->addLayout(texts, 1);
                    // The admin's row gets no delete button, so this dialog offers no way to
                    // remove the admin.
                    if (role != panorole::admin) {
                        auto *remove = new QToolButton;
                        remove->setObjectName(QStringLiteral("istakipKatilimciSil"));
                        remove->setIcon(QIcon(
                            tmpl::MaterialIcon::pixmap(QStringLiteral("delete"), Qt::red, 18)));
                        // Copied out of the record, since `person` is a loop reference and the
                        // click comes long after the loop has ended.
                        const QString userId = person.value(QStringLiteral("userId")).toString();
                        QObject::connect(
                            remove, &QToolButton::clicked, body, [n, removing, refresh, userId] {
                                if (!n || *removing)
                                    return;
                                // The flag goes up before the call starts, so the rows and their
                                // delete buttons give way to the busy bar for as long as the
                                // server takes.
                                refresh([removing] { *removing = true; });
                                core::fireAndForget(
                                    [](QPointer<IstakipPanoNotifier> n,
                                       std::shared_ptr<bool> removing, core::DialogRefresh refresh,
                                       QString userId) -> QCoro::Task<> {
                                        // Only the call needs the notifier. The flag below is
                                        // lowered in both cases, and also after a refused removal,
                                        // since the result is not looked at.
                                        if (n) {
                                            auto call = n->katilimciSil(userId);
                                            co_await std::move(call);
                                        }
                                        refresh([removing] { *removing = false; });
                                    }(n, removing, refresh, userId),
                                    "istakip: participant removed");
                            });
                        row->addWidget(remove);
                    }
                    v->addLayout(row);
                }
                return body;
            },
            context, options),
        "istakip: participants dialog");
}

// Lists the board's archived cards with the same painted cells as the board. A double click opens
// a card; the button restores the current one through a second dialog that asks for the target
// list.
void showArchiveBox(QWidget *context, IstakipPanoNotifier *notifier)
{
    const QPointer<IstakipPanoNotifier> n(notifier);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("arsivlenmis_ogeler"));
    // The list view scrolls by itself; a scrolling dialog around it would nest one scroll area in
    // another.
    options.scrollable = false;
    pdAwait(
        core::Manager::openDialog(
            [n](core::Context dialogContext, core::DialogRefresh refresh) -> QWidget * {
                auto *body = new QWidget;
                body->setObjectName(QStringLiteral("istakipArsivKutusu"));
                auto *v = new QVBoxLayout(body);
                const PanoModel *board = n ? n->board() : nullptr;
                // The "nothing archived" text needs a loaded board. With no board the code goes on
                // and shows an empty list instead of claiming that the archive is empty.
                if (board && board->archivedCards.isEmpty()) {
                    v->addWidget(
                        new QLabel(Lang::txt(QStringLiteral("arsivlenmis_oge_bulunmuyor"))));
                    return body;
                }
                // Owned by `body`, because `setModel` does not take ownership. A rebuilt body thus
                // takes its old model with it.
                auto *model = new recordlist::RecordListModel(QStringLiteral("title"), {}, body);
                QList<QJsonObject> records;
                if (board) {
                    // Owners are shown only on a board with at least two participants; with one,
                    // each card would carry the same face.
                    for (const PanoCardRef &card : board->archivedCards)
                        records.append(panoCardRecord(*card, n->participants().size() > 1));
                }
                model->setRecords(records);
                auto *view = new QListView;
                view->setObjectName(QStringLiteral("istakipArsivKartlari"));
                // `setItemDelegate` does not take ownership either, so the view is made the
                // delegate's parent.
                view->setItemDelegate(new PanoCardDelegate(view));
                view->setModel(model);
                view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
                const QPointer<QWidget> dialog(dialogContext);
                QObject::connect(view, &QListView::doubleClicked, body,
                                 [n, model, dialog](const QModelIndex &index) {
                                     if (n && dialog)
                                         IsTakipCard::open(dialog,
                                                           model->record(index.row())
                                                               .value(QStringLiteral("objectId"))
                                                               .toString(),
                                                           n);
                                 });
                v->addWidget(view, 1);
                auto *restore = istakipTextButton("istakipGeriAl", nullptr,
                                                  Lang::txt(QStringLiteral("geri_al")));
                QObject::connect(
                    restore, &QPushButton::clicked, body, [n, view, model, dialog, refresh] {
                        // The current row is the one to restore. Before a row has been made
                        // current the index is invalid and the click does nothing.
                        const QModelIndex current = view->currentIndex();
                        if (!n || !dialog || !current.isValid())
                            return;
                        // Taken as text before the chooser opens, so the restore does not depend
                        // on a row number or on this model still being there later.
                        const QString cardId = model->record(current.row())
                                                   .value(QStringLiteral("objectId"))
                                                   .toString();
                        core::fireAndForget(
                            [](QPointer<IstakipPanoNotifier> n, QPointer<QWidget> dialog,
                               core::DialogRefresh refresh, QString cardId) -> QCoro::Task<> {
                                // The chooser is a dialog on top of the archive box with one
                                // button per list. This coroutine waits for it to close, then has
                                // the archive box built again.
                                auto chooser = core::Manager::openDialog(
                                    [n, cardId](core::Context chooserContext,
                                                core::DialogRefresh) -> QWidget * {
                                        auto *lists = new QWidget;
                                        auto *lv = new QVBoxLayout(lists);
                                        const QPointer<QWidget> chooser(chooserContext);
                                        for (const PanoListeModel &list : n->board()->lists) {
                                            auto *button = istakipTextButton(
                                                "istakipGeriAlListe", nullptr, list.listeAdi);
                                            // Copied by value, since `list` refers into the
                                            // notifier's board and the click handler outlives this
                                            // loop.
                                            const QString listId = list.objectId;
                                            QObject::connect(
                                                button, &QPushButton::clicked, lists,
                                                [n, cardId, listId, chooser] {
                                                    core::fireAndForget(
                                                        [](QPointer<IstakipPanoNotifier> n,
                                                           QString cardId, QString listId,
                                                           QPointer<QWidget> chooser)
                                                            -> QCoro::Task<> {
                                                            auto restoring =
                                                                n->kartiGeriAl(cardId, listId);
                                                            const core::RestResult result =
                                                                co_await std::move(restoring);
                                                            // A refusal is reported, and the chooser closes in
                                                            // either case; the card's place in the archive then
                                                            // depends on what the notifier's board holds.
                                                            if (!result.success)
                                                                core::MessageDialog::show(result);
                                                            if (chooser)
                                                                core::Navigator::popFrom(chooser);
                                                        }(n, cardId, listId, chooser),
                                                        "istakip: restore");
                                                });
                                            lv->addWidget(button);
                                        }
                                        return lists;
                                    },
                                    dialog,
                                    [] {
                                        core::DialogOptions chooserOptions;
                                        chooserOptions.title =
                                            Lang::txt(QStringLiteral("liste_secin"));
                                        chooserOptions.constraints = QSize(400, 400);
                                        chooserOptions.scrollable = false;
                                        return chooserOptions;
                                    }());
                                co_await std::move(chooser);
                                // The change is empty on purpose: the refresh alone makes the
                                // builder read `archivedCards` again, so a card that has left the
                                // archive disappears from the list. It also runs when the chooser
                                // was closed without a choice.
                                if (dialog)
                                    refresh([] {});
                            }(n, dialog, refresh, cardId),
                            "istakip: list chooser");
                    });
                v->addWidget(restore);
                return body;
            },
            context, options),
        "istakip: archive box");
}

} // namespace crm
