/*
 * Collects a customer and a staff member in two steps and sends the pair to the server as a
 * follow. The page has no lasting widgets beyond its scroll area: the loaders, choosers and
 * senders change the members and then call `rebuild`, which draws the column anew from them.
 * Loading, the dialogs and sending are coroutines, so the page may be destroyed while one waits;
 * code that resumes checks for that before it touches a member. The usual path is `loadStaff`,
 * `chooseCustomer`, `openStaffDialog`, `chooseStaff`, `confirmAndFollow`, `follow`.
 */
#include "module/crm/view/page/takip/takip_edilen_ekle_page.h"

#include "core/async/awaited_call.h"
#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/api/takip/takip_api.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

// The tile is created without a parent, so the caller has to put it into a layout or hand it to a
// widget that takes it.
QPushButton *teTile(const char *objectName, const QString &text, const QColor &color)
{
    auto *tile = new QPushButton(text);
    tile->setObjectName(QString::fromLatin1(objectName));
    tile->setMinimumHeight(52);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                       "border-radius:10px;font-weight:700;font-size:15px;}")
                            .arg(color.name()));
    return tile;
}

QString teName(const QJsonObject &person)
{
    return rowText(person, "nameSurname", Lang::txt(QStringLiteral("bilinmiyor")));
}

// Builds the card for both kinds of person; `staff` changes just the role text and its colour.
// Missing fields do not fail: without `isWoman` the card reads as "erkek", without a phone number
// that line is left out, and without a branch a dash stands in its place.
QWidget *tePersonCard(const char *objectName, const QJsonObject &person, bool staff)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QFrame;
    card->setObjectName(QString::fromLatin1(objectName));
    // The selector names this one object because `QLabel` derives from `QFrame`: a plain `QFrame`
    // rule would draw the border around the labels inside the card too.
    card->setStyleSheet(QStringLiteral("QFrame#%1{border:1px solid %2;border-radius:10px;}")
                            .arg(card->objectName(), colors.outlineOrFallback().name()));
    auto *row = new QHBoxLayout(card);
    auto *left = new QVBoxLayout;
    const QString name = teName(person);
    const bool woman = person.value(QStringLiteral("isWoman")).toBool();
    left->addWidget(new widget::SAvatar(rowText(person, "avatarUrl"), name, woman, 56, 56), 0,
                    Qt::AlignCenter);
    const QColor roleColor = staff ? colors.secondary : colors.primary;
    auto *role = new QLabel(Lang::txt(staff ? QStringLiteral("staff") : QStringLiteral("musteri")));
    role->setAlignment(Qt::AlignCenter);
    role->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(roleColor.name()));
    left->addWidget(role);
    row->addLayout(left);
    auto *lines = new QVBoxLayout;
    lines->addWidget(widget::textLabel(name, 16, true, colors.onSurface, card));
    auto *gender = new QLabel(Lang::txt(woman ? QStringLiteral("kadin") : QStringLiteral("erkek")));
    gender->setStyleSheet(QStringLiteral("color:%1;")
                              .arg(woman ? QStringLiteral("#E91E63") : QStringLiteral("#2196F3")));
    lines->addWidget(gender);
    const QString phone = rowText(person, "gsmNo");
    if (!phone.isEmpty()) {
        auto *phoneLine =
            new QLabel(Lang::txt(QStringLiteral("telefon")) + QStringLiteral(": ") + phone);
        phoneLine->setObjectName(QStringLiteral("kisiTelefon"));
        lines->addWidget(phoneLine);
    }
    // A missing `branch` becomes an empty object and a missing `branchName` an empty string, so
    // the chain needs no checks on the way.
    const QString branch = person.value(QStringLiteral("branch"))
                               .toObject()
                               .value(QStringLiteral("branchName"))
                               .toString();
    auto *branchLine = new QLabel(Lang::txt(QStringLiteral("sube")) + QStringLiteral(": ") +
                                  (branch.isEmpty() ? QStringLiteral("—") : branch));
    branchLine->setObjectName(QStringLiteral("kisiSube"));
    lines->addWidget(branchLine);
    row->addLayout(lines, 1);
    return card;
}

} // namespace

TakipEdilenEklePage::TakipEdilenEklePage(QWidget *parent)
    : QWidget(parent)
    , m_api(std::make_shared<TakipSistemiApi>())
{
    setObjectName(QStringLiteral("takipEdilenEklePage"));
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(14);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // `m_loading` starts out true, so this first call draws the loading panel before the load has
    // begun.
    rebuild();
    // The lambda captures nothing and takes the page as a parameter: parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The same form is used for the other coroutines started from this page.
    core::fireAndForget(
        [](QPointer<TakipEdilenEklePage> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<> loading = self->loadStaff();
            co_await std::move(loading);
        }(QPointer<TakipEdilenEklePage>(this)),
        "crm follow staff");
}

// Goes through the list once and keeps its order. Being static, it can run in the staff dialog
// without touching the page.
QList<QJsonObject> TakipEdilenEklePage::filterStaff(const QList<QJsonObject> &staff,
                                                    const QString &text)
{
    QList<QJsonObject> found;
    for (const QJsonObject &row : staff) {
        if (containsIgnoringCase(rowText(row, "nameSurname"), text))
            found.append(row);
    }
    return found;
}

// Serves both the first load and the retry. The old rows and the old failure are dropped before
// the call, so afterwards the page holds either a fresh list or a failure with an empty list. The
// chosen customer and follower are not touched.
QCoro::Task<> TakipEdilenEklePage::loadStaff()
{
    m_loading = true;
    m_failure.reset();
    m_staff.clear();
    rebuild();
    // The call captures its own share of the API object, which keeps that object alive should the
    // page go away in the meantime.
    const std::shared_ptr<TakipSistemiApi> api = m_api;
    QCoro::Task<core::CallOutcome> loading =
        core::awaitCall(this, [api] { return api->loadStaff(); });
    const core::CallOutcome outcome = co_await std::move(loading);
    // From here on `this` may be gone; returning before any member is touched is what makes the
    // wait possible.
    if (!outcome.ownerAlive)
        co_return;
    m_loading = false;
    if (outcome.ok()) {
        m_staff = core::resultObjects(outcome.result.results);
    } else {
        core::logWarning(lcCrm).noquote() << outcome.failureText();
        m_failure = outcome.reply();
    }
    rebuild();
}

// A new customer replaces the former one and leaves an already chosen follower in place.
void TakipEdilenEklePage::chooseCustomer(const core::ServerRecord &customer)
{
    m_customer = customer;
    rebuild();
}

void TakipEdilenEklePage::chooseStaff(const QJsonObject &staff)
{
    m_chosenStaff = staff;
    rebuild();
}

// Draws one of three states, tested in this order: busy (loading or sending), failed load, form.
// The first two return early, so no picker or confirm tile can be pressed in them. The form grows
// with the choices: at first just the customer tile, with a customer also the card and the staff
// tile, and with both chosen the follower's card and the confirm tile.
void TakipEdilenEklePage::rebuild()
{
    widget::clearLayout(m_column);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    if (m_loading || m_sending) {
        m_column->addWidget(widget::loadingPanel(QString(), this), 1);
        return;
    }
    if (m_failure) {
        const QPointer<TakipEdilenEklePage> self(this);
        auto *retry = shell::retryButton([self] {
            if (!self)
                return;
            core::fireAndForget(
                [](QPointer<TakipEdilenEklePage> page) -> QCoro::Task<> {
                    if (!page)
                        co_return;
                    QCoro::Task<> again = page->loadStaff();
                    co_await std::move(again);
                }(self),
                "crm follow staff retry");
        });
        retry->setObjectName(QStringLiteral("takipPersonelTekrar"));
        auto *error = new shell::ApiErrorWidget(*m_failure, retry);
        error->setObjectName(QStringLiteral("takipPersonelHata"));
        m_column->addWidget(error);
        m_column->addStretch(1);
        return;
    }
    const QPointer<TakipEdilenEklePage> self(this);
    auto *customerTile =
        teTile("takipMusteriSecin", Lang::txt(QStringLiteral("musteri_secin")), colors.primary);
    auto *picker =
        new usersearch::UserSelectPopup(customerTile, [self](const core::ServerRecord &member) {
            if (self)
                self->chooseCustomer(member);
        });
    picker->setObjectName(QStringLiteral("takipMusteriSecimi"));
    m_column->addWidget(picker);
    // The staff tile appears only once a customer is chosen, which sets the order of the two
    // steps.
    if (m_customer) {
        m_column->addWidget(tePersonCard("takipMusteriKarti", m_customer->toJson(), false));
        auto *staffTile =
            teTile("takipPersonelSecin", Lang::txt(QStringLiteral("staff_secin")), colors.primary);
        connect(staffTile, &QPushButton::clicked, this, [self] {
            core::fireAndForget(
                [](QPointer<TakipEdilenEklePage> page) -> QCoro::Task<> {
                    if (!page)
                        co_return;
                    QCoro::Task<> dialog = page->openStaffDialog();
                    co_await std::move(dialog);
                }(self),
                "crm follow staff dialog");
        });
        m_column->addWidget(staffTile);
    }
    if (m_chosenStaff)
        m_column->addWidget(tePersonCard("takipPersonelKarti", *m_chosenStaff, true));
    if (m_customer && m_chosenStaff) {
        auto *confirm =
            teTile("takipOnayla", Lang::txt(QStringLiteral("onayla")), colors.secondary);
        connect(confirm, &QPushButton::clicked, this, [self] {
            core::fireAndForget(
                [](QPointer<TakipEdilenEklePage> page) -> QCoro::Task<> {
                    if (!page)
                        co_return;
                    QCoro::Task<bool> following = page->confirmAndFollow();
                    co_await std::move(following);
                }(self),
                "crm follow confirm");
        });
        m_column->addWidget(confirm);
    }
    m_column->addStretch(1);
}

// Works on a copy of the staff list, so a reload of the page does not change the rows under an
// open dialog. The choice reaches the page through `chooseStaff` in the click handler and not
// through the dialog's result; closing the dialog without a tap leaves the former follower chosen.
QCoro::Task<> TakipEdilenEklePage::openStaffDialog()
{
    const QPointer<TakipEdilenEklePage> self(this);
    const QList<QJsonObject> staff = m_staff;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("takipPersonelDialog"));
    auto *column = new QVBoxLayout(box);
    auto *field = new QLineEdit(box);
    field->setObjectName(QStringLiteral("takipPersonelArama"));
    field->setPlaceholderText(Lang::txt(QStringLiteral("personel_ara")));
    field->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("search"), tmpl::getColors().onSurfaceVariant),
        QLineEdit::LeadingPosition);
    column->addWidget(field);
    auto *list = new QListWidget(box);
    list->setObjectName(QStringLiteral("takipPersonelListesi"));
    list->setMinimumSize(360, 320);
    column->addWidget(list);
    // Runs anew at each change of the search text: it empties the list and adds the matching rows,
    // storing the whole JSON row in the item so that a tap needs no lookup by name, which two
    // people could share.
    const std::function<void(const QString &)> fill = [list, staff](const QString &text) {
        list->clear();
        const QList<QJsonObject> found = filterStaff(staff, text);
        for (const QJsonObject &row : found) {
            auto *item = new QListWidgetItem(rowText(row, "nameSurname"), list);
            item->setData(Qt::UserRole, row);
        }
        if (found.isEmpty()) {
            auto *none = new QListWidgetItem(Lang::txt(QStringLiteral("sonuc_bulunamadi")), list);
            // Without flags the notice can be neither selected nor activated like a staff row.
            none->setFlags(Qt::NoItemFlags);
        }
    };
    // Filled once by hand, because `textChanged` does not fire until the text differs from the
    // empty start.
    fill(QString());
    connect(field, &QLineEdit::textChanged, list, fill);
    connect(list, &QListWidget::itemClicked, list, [self, box](QListWidgetItem *item) {
        const QJsonObject row = item->data(Qt::UserRole).toJsonObject();
        // The "sonuc_bulunamadi" line carries no row, so its data reads as an empty object and
        // must not become the follower.
        if (row.isEmpty())
            return;
        // The page may be gone while its dialog still answers; the dialog is closed either way.
        if (self)
            self->chooseStaff(row);
        closeLeadDialog(box, true);
    });
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("personel_sec"));
    options.scrollable = false;
    bool built = false;
    // The builder returns the one `box` on its first call and an empty widget on later ones, so
    // the same widget is not handed out twice. The flag lives in the lambda's own copy, hence
    // `mutable`.
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [box, built](core::Context, core::DialogRefresh) mutable -> QWidget * {
            if (built)
                return new QWidget;
            built = true;
            return box;
        },
        this, std::move(options));
    co_await std::move(dialog);
}

// Returns false without a dialog when a choice is missing, and also when the dialog ends with
// anything that does not read as true. Otherwise the result is that of `follow`.
QCoro::Task<bool> TakipEdilenEklePage::confirmAndFollow()
{
    if (!m_customer || !m_chosenStaff)
        co_return false;
    const QPointer<TakipEdilenEklePage> self(this);
    const QString text = rowText(m_customer->toJson(), "nameSurname") + u' ' +
                         Lang::txt(QStringLiteral("takibe_alinsin_mi"));
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("onayla"));
    options.constraints = QSize(420, 260);
    options.onBottomWidget = [](core::Context where, core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        auto *yes = new QPushButton(Lang::txt(QStringLiteral("evet")), box);
        yes->setObjectName(QStringLiteral("takipOnayEvet"));
        // The button's handler runs later, so it holds the dialog through a guarded pointer and
        // does nothing if that is already gone.
        const QPointer<QWidget> dialog(where);
        QObject::connect(yes, &QPushButton::clicked, box, [dialog] {
            if (dialog)
                closeLeadDialog(dialog, true);
        });
        row->addStretch(1);
        row->addWidget(yes);
        return box;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [text](core::Context, core::DialogRefresh) -> QWidget * {
            auto *label = new QLabel(text);
            label->setObjectName(QStringLiteral("takipOnayMetni"));
            label->setWordWrap(true);
            return label;
        },
        this, std::move(options));
    const QVariant confirmed = co_await std::move(dialog);
    // `self` is tested first: after the wait the page may no longer exist, and `follow` would run
    // on a dead object.
    if (!self || !confirmed.toBool())
        co_return false;
    QCoro::Task<bool> following = follow();
    co_return co_await std::move(following);
}

// Repeats the check for both choices because it can be called without the confirm dialog, and
// because the choices may have changed while that was open. `m_sending` turns a second call away
// while one is under way, so a follow is not sent twice in parallel.
QCoro::Task<bool> TakipEdilenEklePage::follow()
{
    if (!m_customer || !m_chosenStaff || m_sending)
        co_return false;
    const QPointer<TakipEdilenEklePage> self(this);
    const std::shared_ptr<TakipSistemiApi> api = m_api;
    // Both ids are read before the wait, so the request does not depend on the page's members once
    // it has started.
    const QString staffId = rowText(*m_chosenStaff, "objectId");
    const QString customerId = m_customer->objectId();
    core::SaveFailure failure;
    failure.showReply = [](const core::RestResult &refused) {
        core::MessageDialog::show(QString(Lang::txt(QStringLiteral("takibe_alma_basarisiz")) +
                                          QStringLiteral(": ") + refused.messageOr(QString())));
    };
    // The busy callback sets `m_sending` and redraws: while it is on, the loading panel replaces
    // the form, and when it goes off the form returns with whatever choices are still set. It
    // checks the page itself, since it may be called after the page is gone.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this,
        core::SaveBusy{.set =
                           [self](bool on) {
                               if (!self)
                                   return;
                               self->m_sending = on;
                               self->rebuild();
                           }},
        [api, staffId, customerId] { return api->follow(staffId, customerId); }, failure);
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return false;
    // No result means the follow did not go through; the choices are left as they are, so the user
    // can confirm again without picking anew.
    if (!saved) {
        core::logInfo(lcCrm) << "Takip ekleme başarısız";
        co_return false;
    }
    core::logInfo(lcCrm) << "Takip ekleme başarılı";
    core::MessageDialog::show(Lang::txt(QStringLiteral("kullanici_takibe_alindi")),
                              core::MessageDialogType::success);
    // Only the two choices are cleared. The staff list stays, so the next follow needs no new
    // load, and the redraw shows just the customer tile again.
    m_customer.reset();
    m_chosenStaff.reset();
    rebuild();
    co_return true;
}

} // namespace crm
