/*
 * Builds the form for a new notice and keeps it in step with a KayipEsyaNotifier, which holds the
 * chosen type, the description and the id of the uploaded file. Input goes from the widgets into
 * the notifier; its changed signal brings control back to follow(), which writes the state into
 * the widgets and decides whether saving is possible. save() starts runSave(), which checks the
 * entries again before it sends them. The cards must exist before follow() runs for the first
 * time, because it uses their widgets without null checks.
 */
#include "module/kayipesya/view/pages/yeni_ilan.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/kayipesya/notifier/kayip_esya_notifier.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/display/page_sections.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/layout/entry_page.h"
#include "widget/style/style.h"
#include "widget/upload/storage_upload_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kayipesya {

using core::Lang;

// The notifier is created in the initialiser list because the cards built in the body already read
// the type list from it. It is a child of the page and goes with it.
YeniIlan::YeniIlan(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new KayipEsyaNotifier(this))
{
    setObjectName(QStringLiteral("yeniIlan"));
    m_notifier->setContext(this);
    // Without a branch notifier the form still opens; the branch list is then simply not set.
    if (widget::BranchNotifier *branches = branch::branchNotifier())
        m_notifier->setBranches(branches->tesisler());
    const QPointer<YeniIlan> self(this);
    // The three card functions run while this argument is being put together, and they fill
    // m_type, m_typePanel, m_description and the other widget members as a side effect. Leaving a
    // card out would leave its members null for follow() and runSave().
    m_frame =
        widget::entryPage(this, {.busyName = QStringLiteral("yeniIlanYukleniyor"),
                                 .headerName = QStringLiteral("yeniIlanBaslik"),
                                 .subtitleName = QStringLiteral("yeniIlanAltBaslik"),
                                 .icon = QStringLiteral("add_circle"),
                                 .title = Lang::txt(QStringLiteral("yeni_ilan_ekle")),
                                 .subtitle = Lang::txt(QStringLiteral("ilan_bilgilerini_girin")),
                                 .sections = {typeCard(), descriptionCard(), fileCard()},
                                 .saveText = Lang::txt(QStringLiteral("ilan_kaydet")),
                                 .saveName = QStringLiteral("ilanKaydet"),
                                 .onSave = [self] {
                                     if (self)
                                         self->save();
                                 }});
    m_save = m_frame.save;

    // Connected only now: a change signalled before the frame is complete would make follow() use
    // null widgets.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &YeniIlan::follow);
    // Called once by hand to pick up whatever was set in the notifier before the connection, and
    // to give the save button its first state.
    follow();
    // The notifier is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone after
    // this statement even if the load is still suspended.
    core::fireAndForget(
        [](QPointer<KayipEsyaNotifier> notifier) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<bool> loading = notifier->init();
            co_await std::move(loading);
        }(m_notifier),
        "load notices");
}

QWidget *YeniIlan::typeCard()
{
    const widget::SchemeColors colors = widget::style::scheme();
    const widget::TitledSection section =
        widget::titledSection(QStringLiteral("ilanTipiKarti"), QStringLiteral("category"),
                              Lang::txt(QStringLiteral("ilan_tipi")));
    QFrame *card = section.card;
    QVBoxLayout *column = section.column;
    // The callback holds a guarded pointer, so a choice reported after the notifier is gone does
    // nothing.
    const QPointer<KayipEsyaNotifier> notifier(m_notifier);
    widget::SDropDown::Options options;
    options.bosEkle = true;
    options.emptyLabel = Lang::txt(QStringLiteral("ilan_tipi_secin"));
    m_type = new widget::SDropDown(
        m_notifier->ilanTipleri(),
        [notifier](std::optional<widget::SDropDownModel> chosen) {
            // A cleared choice is passed on as nullopt, so the user can return to having no type.
            // The edit dialog of the report ignores a cleared choice instead.
            if (notifier)
                notifier->selectType(chosen ? std::optional<QString>(chosen->objectId)
                                            : std::nullopt);
        },
        QVariant(), options, card);
    m_type->setObjectName(QStringLiteral("ilanTipi"));
    column->addWidget(m_type);
    m_typePanel = new QWidget(card);
    m_typePanel->setObjectName(QStringLiteral("secilenTip"));
    auto *panelRow = new QHBoxLayout(m_typePanel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    // One icon for each type is created up front and stored under the type's objectId. follow()
    // then only switches visibility, so the ids in ilanTipleri() must be the same ones that
    // selectedType() returns.
    for (const widget::SDropDownModel &entry : m_notifier->ilanTipleri()) {
        const TypeLook look = ilanTipiLook(entry.objectId);
        QLabel *icon = widget::iconLabel(look.icon, look.colour, 22, m_typePanel);
        icon->setObjectName(QStringLiteral("secilenTipIkonu_") + entry.objectId);
        m_typeIcons.insert(entry.objectId, icon);
        panelRow->addWidget(icon);
    }
    panelRow->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("secilen_tip")) + QStringLiteral(":"), 13, false,
                          colors.onSurfaceVariant, m_typePanel));
    m_typeLabel = widget::textLabel(QString(), 14, true, colors.onSurface, m_typePanel);
    panelRow->addWidget(m_typeLabel, 1);
    column->addWidget(m_typePanel);
    return card;
}

QWidget *YeniIlan::descriptionCard()
{
    const widget::SchemeColors colors = widget::style::scheme();
    const widget::TitledSection section =
        widget::titledSection(QStringLiteral("aciklamaKarti"), QStringLiteral("description"),
                              Lang::txt(QStringLiteral("aciklama")));
    QFrame *card = section.card;
    QVBoxLayout *column = section.column;
    m_description = new QPlainTextEdit(card);
    m_description->setObjectName(QStringLiteral("ilanAciklama"));
    m_description->setPlaceholderText(Lang::txt(QStringLiteral("esya_aciklamasi_girin")));
    // Tab moves on to the next field instead of being typed into the description.
    m_description->setTabChangesFocus(true);
    // Room for four lines plus 16 pixels: a line spacing of 17 gives 4 * 17 + 16 = 84.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 4 + 16);
    column->addWidget(m_description);
    m_descriptionError = widget::textLabel(QString(), 12, false, colors.error, card);
    m_descriptionError->setObjectName(QStringLiteral("ilanAciklamaHatasi"));
    m_descriptionError->hide();
    column->addWidget(m_descriptionError);
    // Typing hides the old error at once; the text is not checked again until the next save. If
    // the notifier signals a change in response, follow() finds equal texts and leaves the field
    // alone.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        m_descriptionError->hide();
        m_notifier->setDescription(m_description->toPlainText());
    });
    return card;
}

QWidget *YeniIlan::fileCard()
{
    const widget::SchemeColors colors = widget::style::scheme();
    const widget::TitledSection section =
        widget::titledSection(QStringLiteral("dosyaKarti"), QStringLiteral("attach_file"),
                              Lang::txt(QStringLiteral("dosya_ekle")));
    QFrame *card = section.card;
    QVBoxLayout *column = section.column;
    QLabel *optional =
        widget::textLabel(Lang::txt(QStringLiteral("opsiyonel")), 11, true, colors.primary, card);
    // setStyleSheet() replaces the whole sheet, so the border is appended to the label's text
    // rules. Setting the border alone would drop them.
    optional->setStyleSheet(widget::textRules(optional) +
                            QStringLiteral("border:1px solid %1;border-radius:8px;padding:2px 6px;")
                                .arg(widget::cssColor(colors.primary)));
    section.title->addWidget(optional);

    auto *area = new QFrame(card);
    area->setObjectName(QStringLiteral("dosyaYukleAlani"));
    area->setCursor(Qt::PointingHandCursor);
    // The selector names this one frame. Without it the dashed border would also be applied to the
    // labels inside, since a plain rule reaches child widgets.
    area->setStyleSheet(QStringLiteral("QFrame#dosyaYukleAlani{border:1px dashed %1;"
                                       "border-radius:10px;}")
                            .arg(widget::cssColor(colors.outline)));
    auto *areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(12, 16, 12, 16);
    areaColumn->addWidget(
        widget::iconLabel(QStringLiteral("cloud_upload"), colors.primary, 36, area), 0,
        Qt::AlignHCenter);
    auto *upload = widget::textLabel(Lang::txt(QStringLiteral("dosya_yukle")), 14, true,
                                     colors.onSurface, area);
    upload->setAlignment(Qt::AlignCenter);
    areaColumn->addWidget(upload);
    auto *kinds = widget::textLabel(Lang::txt(QStringLiteral("resim_veya_dokuman")), 12, false,
                                    colors.onSurfaceVariant, area);
    kinds->setAlignment(Qt::AlignCenter);
    areaColumn->addWidget(kinds);
    m_fileName = widget::textLabel(QString(), 12, true, colors.primary, area);
    m_fileName->setObjectName(QStringLiteral("yuklenenDosya"));
    m_fileName->setAlignment(Qt::AlignCenter);
    m_fileName->hide();
    areaColumn->addWidget(m_fileName);

    const QPointer<YeniIlan> self(this);
    // Only the upload widget is added to the column; the drawn area is handed to it. The result
    // callback may come late, so it checks that the page still exists.
    m_upload = new widget::StorageUploadWidget(
        widget::StorageUploadOptions{
            .allowedExtensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                  QStringLiteral("png"), QStringLiteral("pdf")},
            .modulePath = QStringLiteral("storage"),
            .uploadPath = QStringLiteral("custom-upload"),
            .subPath = QStringLiteral("kayipesya")},
        area,
        [self](const widget::UploadOutcome &outcome) {
            if (!self)
                return;
            // A record without an id counts as a failure as well, because there would be nothing
            // to link to the notice. Returning here keeps the name and id of an earlier successful
            // upload.
            if (!outcome.record || outcome.record->objectId().isEmpty()) {
                core::MessageDialog::show(outcome.message.isEmpty()
                                              ? Lang::txt(QStringLiteral("yukleme_basarisiz"))
                                              : outcome.message);
                return;
            }
            const QString name = outcome.record->get(QStringLiteral("originalName")).toString();
            // The name is for display only, with the id as fallback. What the notice refers to is
            // the id set below.
            self->m_fileName->setText(name.isEmpty() ? outcome.record->objectId() : name);
            self->m_fileName->show();
            self->m_notifier->setDosyaId(outcome.record->objectId());
        },
        card);
    m_upload->setObjectName(QStringLiteral("ilanDosyaYukle"));
    column->addWidget(m_upload);
    return card;
}

// Copies state from the notifier to the widgets. It runs on each changed signal and also when
// runSave() flips m_saving, which the notifier knows nothing about.
void YeniIlan::follow()
{
    const bool loading = m_notifier->isLoading();
    m_frame.setBusy(loading);
    const std::optional<QString> type = m_notifier->selectedType();
    // No type is handed over as an invalid QVariant, not as an empty string.
    m_type->setSelected(type ? QVariant(*type) : QVariant());
    m_typePanel->setVisible(type.has_value());
    if (type) {
        m_typeLabel->setText(Lang::txt(ilanTipiLook(*type).labelKey));
    }
    // The test for a type comes first, so the empty optional is not dereferenced; with no type,
    // each icon is hidden.
    for (auto it = m_typeIcons.cbegin(); it != m_typeIcons.cend(); ++it)
        it.value()->setVisible(type && it.key() == *type);
    // Written only when the texts differ. Setting the same text after each keystroke would throw
    // the cursor back to the start, clear the undo history and emit textChanged again.
    if (m_description->toPlainText() != m_notifier->description())
        m_description->setPlainText(m_notifier->description());
    // A complete form is not enough: the button also stays disabled while notices load or a save
    // is running.
    m_save->setEnabled(m_notifier->isFormValid() && !loading && !m_saving);
}

void YeniIlan::save()
{
    // A tap while the notice is on its way is ignored: it would store the notice twice.
    if (m_saving)
        return;
    core::fireAndForget(runSave(this), "save notice");
}

// Static, with a guarded pointer held in the coroutine's frame, because the page can be destroyed
// while the save is suspended. Nothing after the co_await touches the page.
QCoro::Task<> YeniIlan::runSave(QPointer<YeniIlan> self)
{
    if (!self)
        co_return;
    // Checked again although the button follows the form, since save() is public and can be called
    // directly. The description comes first, so with both entries missing only its error is shown.
    if (const std::optional<QString> error =
            KayipEsyaNotifier::validateDescription(self->m_description->toPlainText())) {
        self->m_descriptionError->setText(*error);
        self->m_descriptionError->show();
        co_return;
    }
    if (!self->m_notifier->selectedType()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("ilan_tipi_secmelisiniz")));
        co_return;
    }
    // The callback reports the start and end of the save. Calling follow() from it disables the
    // button for that time and lets it recover after a refusal.
    QCoro::Task<bool> saving =
        core::saveThenClose(self,
                            {.set =
                                 [self](bool busy) {
                                     if (!self)
                                         return;
                                     self->m_saving = busy;
                                     self->follow();
                                 }},
                            [notifier = self->m_notifier] { return notifier->ilanEkle(); });
    co_await std::move(saving);
}

} // namespace kayipesya
