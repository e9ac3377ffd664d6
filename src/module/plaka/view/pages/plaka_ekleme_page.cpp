/*
 * Builds the form that stores a plate for a chosen member and runs its save. The member selector
 * and the plate field feed m_member and m_plate; follow() redraws the page from m_member, the
 * notifier's loading status and m_saving, and is called whenever one of them changes. Both the
 * save button and the return key lead to save(), which starts runSave() to check the input and
 * pass the plate to the notifier. Callbacks and coroutines hold the page through a QPointer, since
 * it may be closed before they run.
 */
#include "module/plaka/view/pages/plaka_ekleme_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/plaka/model/plaka_rules.h"
#include "module/plaka/notifier/plaka_notifier.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/display/page_sections.h"
#include "widget/layout/entry_page.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPlakaEkle, "stravon.plaka.ekle")

namespace plaka {

using core::Lang;

namespace {

void plLogTap()
{
    qCInfo(lcPlakaEkle).noquote() << QStringLiteral("tıklandı");
}

} // namespace

PlakaEklemePage::PlakaEklemePage(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new PlakaNotifier(this))
{
    setObjectName(QStringLiteral("plakaEklemePage"));
    // Set before the first load below, so that a failure of that load is already shown.
    m_notifier->setContext(this);
    const QPointer<PlakaEklemePage> self(this);
    // memberCard() and plateCard() run while these arguments are built, before m_frame is
    // assigned, so neither may use m_frame. They create the labels and the selector that follow()
    // writes to, which is why follow() is first called further down.
    m_frame =
        widget::entryPage(this, {.busyName = QStringLiteral("plakaEkleYukleniyor"),
                                 .headerName = QStringLiteral("plakaEkleBaslik"),
                                 .subtitleName = QStringLiteral("plakaEkleAltBaslik"),
                                 .icon = QStringLiteral("add"),
                                 .shadedTile = true,
                                 .title = Lang::txt(QStringLiteral("yeni_plaka_ekle")),
                                 .subtitle = Lang::txt(QStringLiteral("plaka_numarasi_ekleyin")),
                                 .sections = {memberCard(), plateCard()},
                                 .saveText = Lang::txt(QStringLiteral("plaka_ekle")),
                                 .saveName = QStringLiteral("plakaKaydet"),
                                 .onSave = [self] {
                                     plLogTap();
                                     if (self)
                                         self->save();
                                 }});
    m_save = m_frame.save;

    connect(m_notifier, &core::ChangeNotifier::changed, this, &PlakaEklemePage::follow);
    // Nothing has changed yet, so the signal alone would leave the page without its starting texts
    // and borders.
    follow();
    // The lambda captures nothing and takes the notifier as a parameter: parameters are copied
    // into the coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The page shows as busy while this first load runs, because follow() reads the
    // notifier's loading status.
    core::fireAndForget(
        [](QPointer<PlakaNotifier> notifier) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<bool> loading = notifier->init();
            co_await std::move(loading);
        }(m_notifier),
        "load plates");
}

QWidget *PlakaEklemePage::memberCard()
{
    const widget::SchemeColors colors = widget::style::scheme();
    const widget::TitledSection section =
        widget::titledSection(QStringLiteral("kullaniciSecKarti"), QStringLiteral("person"),
                              Lang::txt(QStringLiteral("kullanici_sec")));
    QFrame *card = section.card;
    QVBoxLayout *column = section.column;
    // Created without a parent and handed to the selector below. Its object name is what the
    // border rules in follow() match, so renaming it here alone would lose the border.
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("kullaniciKutusu"));
    box->setCursor(Qt::PointingHandCursor);
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    boxRow->addWidget(widget::iconLabel(QStringLiteral("person"), colors.primary, 20, box));
    // Left empty, like the summary labels below; follow() fills it in.
    m_selectorText = widget::textLabel(QString(), 14, false, colors.onSurface, box);
    m_selectorText->setObjectName(QStringLiteral("secilenKullaniciMetni"));
    boxRow->addWidget(m_selectorText, 1);
    boxRow->addWidget(
        widget::iconLabel(QStringLiteral("arrow_drop_down"), colors.outline, 20, box));
    const QPointer<PlakaEklemePage> self(this);
    // The popup reports a choice through this callback, and setMember() is the only place that
    // stores it.
    m_selector = new usersearch::UserSelectPopup(
        box,
        [self](const core::ServerRecord &member) {
            if (self)
                self->setMember(member);
        },
        Lang::txt(QStringLiteral("plaka_sahibi_sec")), card);
    m_selector->setObjectName(QStringLiteral("plakaSahibiSec"));
    column->addWidget(m_selector);

    m_summary = new QFrame(card);
    m_summary->setObjectName(QStringLiteral("secilenKullanici"));
    QColor tint = colors.primary;
    tint.setAlphaF(0.08);
    // The rule names the frame by its id, so the tint and the rounded corners do not spread to the
    // labels inside it.
    m_summary->setStyleSheet(QStringLiteral("QFrame#secilenKullanici{background:%1;"
                                            "border-radius:8px;}")
                                 .arg(widget::cssColor(tint)));
    auto *summary = new QVBoxLayout(m_summary);
    summary->setContentsMargins(12, 12, 12, 12);
    auto *chosenRow = new QHBoxLayout;
    chosenRow->addWidget(
        widget::iconLabel(QStringLiteral("check_circle"), colors.primary, 18, m_summary));
    chosenRow->addWidget(widget::textLabel(Lang::txt(QStringLiteral("secilen_kullanici")), 13, true,
                                           colors.primary, m_summary),
                         1);
    summary->addLayout(chosenRow);
    m_summaryName = widget::textLabel(QString(), 15, true, colors.onSurface, m_summary);
    summary->addWidget(m_summaryName);
    m_summaryPhone = widget::textLabel(QString(), 13, false, colors.onSurfaceVariant, m_summary);
    m_summaryPhone->setObjectName(QStringLiteral("secilenKullaniciTelefon"));
    summary->addWidget(m_summaryPhone);
    m_summaryBranch = widget::textLabel(QString(), 13, false, colors.onSurfaceVariant, m_summary);
    m_summaryBranch->setObjectName(QStringLiteral("secilenKullaniciSube"));
    summary->addWidget(m_summaryBranch);
    column->addWidget(m_summary);
    return card;
}

QWidget *PlakaEklemePage::plateCard()
{
    const widget::SchemeColors colors = widget::style::scheme();
    const widget::TitledSection section =
        widget::titledSection(QStringLiteral("plakaKarti"), QStringLiteral("directions_car"),
                              Lang::txt(QStringLiteral("plaka_no")));
    QFrame *card = section.card;
    QVBoxLayout *column = section.column;
    m_plate = new QLineEdit(card);
    m_plate->setObjectName(QStringLiteral("plakaNo"));
    m_plate->setPlaceholderText(Lang::txt(QStringLiteral("plaka_no_girin")));
    m_plate->addAction(tmpl::MaterialIcon::icon(QStringLiteral("directions_car"), colors.outline),
                       QLineEdit::LeadingPosition);
    // Only a hint for on-screen keyboards: lower-case letters can still arrive from other input,
    // so the text is normalised when it is saved.
    m_plate->setInputMethodHints(Qt::ImhUppercaseOnly);
    QFont mono = m_plate->font();
    mono.setFamily(QStringLiteral("monospace"));
    // The style hint lets Qt fall back to another fixed-width font where no family is called
    // "monospace".
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(true);
    m_plate->setFont(mono);
    m_plate->setMinimumHeight(44);
    column->addWidget(m_plate);
    m_plateError = widget::textLabel(QString(), 12, false, colors.error, card);
    m_plateError->setObjectName(QStringLiteral("plakaHatasi"));
    m_plateError->hide();
    column->addWidget(m_plateError);
    // Any edit takes back the last error, since it was about the earlier text; the new text is not
    // checked before the next save.
    connect(m_plate, &QLineEdit::textChanged, this, [this] { m_plateError->hide(); });
    // The return key goes through save() too, so the guard against a second save covers it as
    // well.
    connect(m_plate, &QLineEdit::returnPressed, this, &PlakaEklemePage::save);
    return card;
}

void PlakaEklemePage::setMember(const core::ServerRecord &member)
{
    m_member = member;
    follow();
}

// Brings the widgets in line with the current state. It creates nothing and may run any number of
// times, but needs both cards and m_frame in place.
void PlakaEklemePage::follow()
{
    const widget::SchemeColors colors = widget::style::scheme();
    // Either reason is enough: the notifier also loads outside a save, and m_saving covers the
    // whole save even if the notifier's status drops in between.
    m_frame.setBusy(m_notifier->isLoading() || m_saving);
    m_summary->setVisible(m_member.has_value());
    QColor muted = colors.onSurface;
    muted.setAlphaF(0.6);
    // Without a member only the prompt and a thin border are set. The summary labels need no
    // clearing because their frame has just been hidden.
    if (!m_member) {
        m_selectorText->setText(Lang::txt(QStringLiteral("kullanici_secin")));
        m_selectorText->setStyleSheet(QStringLiteral("color:%1;").arg(widget::cssColor(muted)));
        m_selector->setStyleSheet(QStringLiteral("QFrame#kullaniciKutusu{border:1px solid %1;"
                                                 "border-radius:8px;}")
                                      .arg(widget::cssColor(colors.outline)));
        return;
    }
    QColor border = colors.primary;
    border.setAlphaF(0.5);
    m_selectorText->setText(memberLabel(*m_member));
    m_selectorText->setStyleSheet(
        QStringLiteral("color:%1;font-weight:600;").arg(widget::cssColor(colors.onSurface)));
    // Set on the selector but aimed at the box by its object name. A chosen member gets 2px in
    // half-transparent primary, against 1px in the outline colour without one.
    m_selector->setStyleSheet(QStringLiteral("QFrame#kullaniciKutusu{border:2px solid %1;"
                                             "border-radius:8px;}")
                                  .arg(widget::cssColor(border)));
    m_summaryName->setText(m_member->get(QStringLiteral("nameSurname")).toString());
    const QString phone = m_member->get(QStringLiteral("gsmNo")).toString();
    // Decided by the phone alone; otherwise a member without one would show a lone telephone sign.
    m_summaryPhone->setVisible(!phone.isEmpty());
    m_summaryPhone->setText(QStringLiteral("☎ ") + phone);
    const QJsonValue branch = m_member->get(QStringLiteral("branch"));
    // The line appears only when the branch came as an object. For a plain id or a missing branch,
    // toObject() gives an empty object, so the text is empty too.
    m_summaryBranch->setVisible(branch.isObject());
    m_summaryBranch->setText(branch.toObject().value(QStringLiteral("branchName")).toString());
}

void PlakaEklemePage::save()
{
    // A tap while the plate is on its way is ignored: it would store the plate twice.
    if (m_saving)
        return;
    // this becomes a QPointer in the coroutine's own parameter, so closing the page during the
    // save leaves a null pointer there and not a dangling one.
    core::fireAndForget(runSave(this), "save plate");
}

// Reaches the page only through self. Both checks run before the first suspension, so the page
// cannot vanish between them and the reads that follow.
QCoro::Task<> PlakaEklemePage::runSave(QPointer<PlakaEklemePage> self)
{
    if (!self)
        co_return;
    // The plate is checked before the member, so with both missing only the plate's error shows.
    // This error stays under the field, while the missing member is told in a dialog.
    if (const std::optional<QString> error = plaka::plateError(self->m_plate->text())) {
        self->m_plateError->setText(Lang::txt(*error));
        self->m_plateError->show();
        co_return;
    }
    if (!self->m_member) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("kullanici_secmelisiniz")));
        co_return;
    }
    // Plate and member are copied before the wait, so later edits on the page cannot change what
    // is sent. Typed " 34abc12 " becomes "34ABC12" here and goes out as "34abc12", since the API
    // class lower-cases the body.
    const QString plate = normalisedPlate(self->m_plate->text());
    const QString memberId = self->m_member->objectId();
    QCoro::Task<bool> saving = core::saveThenClose(self,
                                                   {.set =
                                                        [self](bool busy) {
                                                            // The page may be gone by the time the busy state is
                                                            // taken back.
                                                            if (!self)
                                                                return;
                                                            // This flag is what save() tests; follow() then
                                                            // passes it on to the frame.
                                                            self->m_saving = busy;
                                                            self->follow();
                                                        }},
                                                   [notifier = self->m_notifier, plate, memberId] {
                                                       // Answers only after the list has been reloaded as
                                                       // well, and stays true when just that reload failed,
                                                       // so a stored plate is not taken for a failed save.
                                                       return notifier->plakaEkle(plate, memberId);
                                                   });
    // The result is dropped because the notifier has already told the user about success or
    // failure.
    co_await std::move(saving);
}

} // namespace plaka
