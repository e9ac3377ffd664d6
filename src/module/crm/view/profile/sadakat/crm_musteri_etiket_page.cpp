/*
 * Edits a member's hobby and interest tags in two sections of the same build, each with an input,
 * a count and removable chips. The tags live in the notifier: the page's handlers ask it to add,
 * remove, clear, save or load, and its changed signal leads to refresh(), which redraws chips,
 * buttons and the failure notice from it. The page itself keeps no copy of the tags, so what is
 * shown follows the notifier. The sections must be built before the first refresh(), because
 * buildSection() creates the widgets that refresh() writes to.
 */
#include "module/crm/view/profile/sadakat/crm_musteri_etiket_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/flow_layout.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

CrmMusteriEtiketPage::CrmMusteriEtiketPage(core::ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new CrmMusteriEtiketNotifier(this))
{
    setObjectName(QStringLiteral("crmMusteriEtiketPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->addWidget(buildSection(m_hobiField, QStringLiteral("sports_soccer"),
                                     QStringLiteral("hobiler"), QStringLiteral("yeni_hobi_ekle"),
                                     true));
    m_column->addWidget(buildSection(m_ilgiField, QStringLiteral("interests"),
                                     QStringLiteral("ilgi_alanlari"),
                                     QStringLiteral("yeni_ilgi_alani_ekle"), false));
    m_save = new QPushButton(
        tmpl::MaterialIcon::icon(QStringLiteral("save"), tmpl::getColors().onPrimary),
        Lang::txt(QStringLiteral("kaydet")), content);
    m_save->setObjectName(QStringLiteral("etiketKaydet"));
    // The lambda coroutine takes the notifier as a guarded parameter, which is copied into its
    // frame; it captures nothing that could be gone when it resumes.
    connect(m_save, &QPushButton::clicked, this, [this] {
        core::fireAndForget(
            [](QPointer<CrmMusteriEtiketNotifier> notifier) -> QCoro::Task<> {
                if (notifier)
                    co_await notifier->saveEtiketler();
            }(m_notifier),
            "tags save");
    });
    m_column->addWidget(m_save);
    m_clear = new QPushButton(Lang::txt(QStringLiteral("tum_etiketleri_temizle")), content);
    m_clear->setObjectName(QStringLiteral("etiketTemizle"));
    m_clear->setFlat(true);
    m_clear->setStyleSheet(QStringLiteral("color: %1;").arg(tmpl::getColors().error.name()));
    connect(m_clear, &QPushButton::clicked, this, &CrmMusteriEtiketPage::askClearAll);
    m_column->addWidget(m_clear);
    m_column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // Connected before the load starts, so a change signalled early in the load is not missed. The
    // direct refresh() draws the starting state without waiting for a signal.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &CrmMusteriEtiketPage::refresh);
    refresh();
    core::fireAndForget(m_notifier->setSelectedCustomer(member.objectId()), "tags load");
}

// Fills the given Section with the widgets that submit() and showChips() use later. The hobby flag
// picks the object names and, through submit(), the list a new tag goes to. The Section is a
// member of the page, so the pointers stay reachable after this returns.
QWidget *CrmMusteriEtiketPage::buildSection(Section &section, const QString &icon,
                                            const QString &titleKey, const QString &hintKey,
                                            bool hobby)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget;
    box->setObjectName(hobby ? QStringLiteral("hobiBolumu") : QStringLiteral("ilgiBolumu"));
    auto *v = new QVBoxLayout(box);
    auto *header = new QHBoxLayout;
    header->addWidget(widget::iconLabel(icon, colors.primary, 22, box));
    auto *title = new QLabel(Lang::txt(titleKey), box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title);
    section.count = new QLabel(QStringLiteral("0"), box);
    section.count->setObjectName(hobby ? QStringLiteral("hobiSayisi")
                                       : QStringLiteral("ilgiSayisi"));
    header->addWidget(section.count);
    header->addStretch(1);
    v->addLayout(header);

    section.text = new widget::TextController(QString(), box);
    auto *add = new QToolButton(box);
    add->setObjectName(hobby ? QStringLiteral("hobiEkle") : QStringLiteral("ilgiEkle"));
    add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add_circle"), colors.primary));
    add->setAutoRaise(true);
    // The add button and the input's own submit both go through submit(), so they follow the same
    // rules.
    connect(add, &QToolButton::clicked, this, [this, hobby] { submit(hobby); });
    widget::STextInputOptions options;
    options.hintText = hintKey;
    options.suffixIcon = add;
    options.maxLength = 100;
    options.onSubmit = [this, hobby](const QString &) { submit(hobby); };
    auto *input = new widget::STextInput(section.text, options, box);
    input->setObjectName(hobby ? QStringLiteral("hobiAlani") : QStringLiteral("ilgiAlani"));
    v->addWidget(input);

    section.chips = new QWidget(box);
    section.flow = new widget::FlowLayout(section.chips);
    v->addWidget(section.chips);
    section.empty = new QLabel(Lang::txt(QStringLiteral("henuz_etiket_eklenmedi")), box);
    v->addWidget(section.empty);
    return box;
}

// Blank text such as "  " ends early and stays in the field. Other text is handed to the notifier
// untrimmed, spaces included.
void CrmMusteriEtiketPage::submit(bool hobby)
{
    Section &section = hobby ? m_hobiField : m_ilgiField;
    const QString text = section.text->text();
    if (text.trimmed().isEmpty())
        return;
    if (hobby)
        m_notifier->addHobi(text);
    else
        m_notifier->addIlgiAlani(text);
    // Emptied after every attempt, taken or refused.
    section.text->setText(QString());
}

// Asks before clearing, as this takes away both lists at once. The notifier is reached through the
// page, so the page must outlive the question.
void CrmMusteriEtiketPage::askClearAll()
{
    core::fireAndForget(
        [](QPointer<CrmMusteriEtiketPage> page) -> QCoro::Task<> {
            if (!page)
                co_return;
            widget::ConfirmOptions options;
            options.title = Lang::txt(QStringLiteral("emin_misiniz"));
            options.description = Lang::txt(QStringLiteral("tum_etiketler_silinecek"));
            options.destructive = true;
            QCoro::Task<bool> asking = widget::Template::confirmDialog(page, {}, options);
            // co_await binds tighter than &&, so the page is tested after the answer has come,
            // when it may already be gone. A "no" leaves the tags alone.
            if (co_await std::move(asking) && page)
                page->m_notifier->clearAllEtiketler();
        }(this),
        "tags clear");
}

// Rebuilds the chips from nothing at each change, because each chip remembers its position. With
// a, b, c shown, removing b moves c from 2 to 1; a chip kept from before would still ask to remove
// 2.
void CrmMusteriEtiketPage::showChips(Section &section, const QList<EtiketModel> &tags, bool hobby)
{
    while (QLayoutItem *item = section.flow->takeAt(0)) {
        // Deleted later, not at once: this can run inside the clicked signal of the very chip
        // being removed, by way of the notifier's change.
        if (QWidget *chip = item->widget())
            chip->deleteLater();
        // takeAt() hands over the layout item, which does not own its widget, so the two are freed
        // separately.
        delete item;
    }
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (int i = 0; i < tags.size(); ++i) {
        auto *chip = new QToolButton(section.chips);
        chip->setObjectName(QStringLiteral("etiketCip"));
        chip->setText(tags.at(i).value);
        chip->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.error, 16));
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Turns the chip against the page's direction so that the close icon follows the text: on
        // a left-to-right page the chip is right-to-left and its icon sits on the right.
        chip->setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft
                                                                      : Qt::LeftToRight);
        QPointer<CrmMusteriEtiketNotifier> notifier = m_notifier;
        // The position is captured by value, so it stays that of this chip as the loop goes on.
        connect(chip, &QToolButton::clicked, this, [notifier, hobby, i] {
            if (!notifier)
                return;
            if (hobby)
                notifier->removeHobi(i);
            else
                notifier->removeIlgiAlani(i);
        });
        section.flow->addWidget(chip);
    }
    section.count->setText(QString::number(tags.size()));
    section.empty->setVisible(tags.isEmpty());
}

// Redraws everything that depends on the notifier and can be called at any time after
// construction. Saving follows canSave(), while clearing is blocked only during a load.
void CrmMusteriEtiketPage::refresh()
{
    showChips(m_hobiField, m_notifier->hobiler(), true);
    showChips(m_ilgiField, m_notifier->ilgiAlanlari(), false);
    m_save->setEnabled(m_notifier->canSave());
    m_clear->setEnabled(!m_notifier->isLoading());
    // A failure counts only once loading has ended, so an old failure text does not bring up the
    // notice while a load is running.
    const bool failed = !m_notifier->loadFailure().isEmpty() && !m_notifier->isLoading();
    // Built once per failure: while the notice is up, further changes do not add a second one.
    if (failed && !m_failure) {
        m_failure = new shell::ApiErrorWidget(
            core::RestResult::failure(m_notifier->loadFailure()),
            widget::retryButton([notifier = QPointer<CrmMusteriEtiketNotifier>(m_notifier)] {
                // Retries with loadEtiketler() and no member id, since the constructor already
                // gave the notifier its customer.
                if (notifier)
                    core::fireAndForget(notifier->loadEtiketler(), "tags retry");
            }));
        m_failure->setObjectName(QStringLiteral("etiketYuklemeHatasi"));
        // Position 0 puts the notice above both sections, which stay usable below it.
        m_column->insertWidget(0, m_failure);
    } else if (!failed && m_failure && !m_notifier->isLoading()) {
        // Reached when a load has ended without a failure. During a retry neither branch runs, so
        // the notice stays up until the outcome is known.
        m_failure->deleteLater();
        // Reset so that a later failure builds a new notice and the deleted one is not used again.
        m_failure = nullptr;
    }
}

} // namespace crm
