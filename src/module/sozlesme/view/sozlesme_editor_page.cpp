/*
 * Builds the form for a contract template and saves it, creating a record when none was given and
 * updating the stored one otherwise. The widgets hold the form's state, except for the rich text,
 * which the editor reports through a callback into m_content. yazim() gathers all of it into one
 * value, which kaydet() checks and sends. While a save runs, setSaving() disables the inputs and
 * m_saving turns further saves away. The placeholder chips follow the chosen type.
 */
#include "module/sozlesme/view/sozlesme_editor_page.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/sozlesme/model/sozlesme_rules.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/html_editor_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sozlesme {

using core::Lang;

namespace {

// Gives an empty string both for a new template and for a key that is absent or not a string, so
// callers need no separate case for either.
QString field(const std::optional<QJsonObject> &record, const char *key)
{
    return record ? record->value(QLatin1StringView(key)).toString() : QString();
}

} // namespace

// m_content is filled from the member m_stored, because the parameter has already been moved from.
// This needs m_stored to stay declared before m_content in the class, since members are
// initialised in declaration order.
SozlesmeEditorPage::SozlesmeEditorPage(std::optional<QJsonObject> stored, QWidget *parent)
    : QWidget(parent)
    , m_stored(std::move(stored))
    , m_content(field(m_stored, "content"))
{
    setObjectName(m_stored ? QStringLiteral("sozlesmeDuzenlePage")
                           : QStringLiteral("sozlesmeEklePage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    m_type = new QComboBox(body);
    m_type->setObjectName(QStringLiteral("sozlesmeTipi"));
    m_type->setPlaceholderText(Lang::txt(QStringLiteral("sozlesme_tipi")));
    for (const QString &type : sozlesmeTipleri())
        m_type->addItem(tipEtiketi(type), type);
    // findData() returns -1 when no item matches, and index -1 leaves the box without a choice,
    // showing its placeholder. A template without a known type therefore does not silently take
    // the first one.
    m_type->setCurrentIndex(m_type->findData(field(m_stored, "type")));
    auto *typeLabel = new QLabel(Lang::txt(QStringLiteral("sozlesme_tipi")), body);
    column->addWidget(typeLabel);
    column->addWidget(m_type);

    m_name = new QLineEdit(field(m_stored, "name"), body);
    m_name->setObjectName(QStringLiteral("sozlesmeAdi"));
    m_name->setPlaceholderText(Lang::txt(QStringLiteral("sozlesme_adi")));
    column->addWidget(new QLabel(Lang::txt(QStringLiteral("sozlesme_adi")), body));
    column->addWidget(m_name);

    // The box keeps what it is given for the page's whole life: nothing rebuilds it, so a save
    // (or a refused one) never starts it again from an older text.
    m_editor = widget::createHtmlEditor(
        m_content, [this](const QString &html) { m_content = html; }, 500, body);
    column->addWidget(m_editor);

    m_chips = new QFrame(body);
    m_chips->setObjectName(QStringLiteral("sozlesmeParametreleri"));
    static_cast<QFrame *>(m_chips)->setFrameShape(QFrame::StyledPanel);
    new QGridLayout(m_chips);
    column->addWidget(m_chips);
    // Called once by hand because the type was selected above, before the signal is connected. The
    // chips have to exist by then, as does m_type, whose current data decides which are visible.
    rebuildChips();
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { rebuildChips(); });

    m_branch = new QComboBox(body);
    m_branch->setObjectName(QStringLiteral("sube"));
    m_branch->setPlaceholderText(Lang::txt(QStringLiteral("sube")));
    // Without a branch notifier the box stays empty, and yazim() then gives an empty branch.
    if (widget::BranchNotifier *branches = branch::branchNotifier()) {
        for (const core::ServerRecord &branch : branches->tesisler())
            m_branch->addItem(branch.get(QStringLiteral("branchName")).toString(),
                              branch.objectId());
    }
    m_branch->setCurrentIndex(m_branch->findData(field(m_stored, "branchId")));
    column->addWidget(new QLabel(Lang::txt(QStringLiteral("sube")), body));
    column->addWidget(m_branch);

    m_mobil = new QCheckBox(Lang::txt(QStringLiteral("mobil_onay")), body);
    m_mobil->setObjectName(QStringLiteral("mobilOnay"));
    m_mobil->setChecked(m_stored && m_stored->value(QStringLiteral("mobilOnayZorunlu")).toBool());
    m_sms = new QCheckBox(Lang::txt(QStringLiteral("sms_onayi_zorunlu")), body);
    m_sms->setObjectName(QStringLiteral("smsOnay"));
    m_sms->setChecked(m_stored && m_stored->value(QStringLiteral("needSms")).toBool());
    column->addWidget(m_mobil);
    column->addWidget(m_sms);

    m_save = new QPushButton(
        Lang::txt(m_stored ? QStringLiteral("guncelle") : QStringLiteral("kaydet")), body);
    m_save->setObjectName(QStringLiteral("kaydet"));
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(kaydet(), "sozlesme save"); });
    column->addWidget(m_save);
    column->addStretch();

    // A range of 0 to 0 makes the bar a moving busy indicator. It goes into the outer layout above
    // the scroll area, so it stays in view however far the form is scrolled.
    m_cover = new QProgressBar(this);
    m_cover->setObjectName(QStringLiteral("sozlesmeKaydediliyor"));
    static_cast<QProgressBar *>(m_cover)->setRange(0, 0);
    static_cast<QProgressBar *>(m_cover)->setMaximumHeight(4);
    static_cast<QProgressBar *>(m_cover)->setTextVisible(false);
    outer->insertWidget(0, m_cover);
    m_cover->hide();
}

// Creates the heading and the chips on the first call, recognised by the empty grid; every call
// then only shows or hides chips to suit the selected type.
void SozlesmeEditorPage::rebuildChips()
{
    auto *grid = static_cast<QGridLayout *>(m_chips->layout());
    if (grid->isEmpty()) {
        // Every chip once, in the package type's order (the package tags, then the common
        // ones); a type shows those it offers.
        auto *heading =
            new QLabel(Lang::txt(QStringLiteral("kullanilabilir_parametreler")), m_chips);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, 0, 0, 1, 4);
        int index = 0;
        for (const QString &tag : parametreler(QStringLiteral("pack"))) {
            auto *chip = new QPushButton(tag, m_chips);
            chip->setObjectName(QStringLiteral("parametre_") + tag);
            connect(chip, &QPushButton::clicked, this,
                    [this, tag] { widget::Template::copy(this, kopyalanacak(tag)); });
            // Row 0 belongs to the heading, so chips start at row 1, four to a row: index 5 lands
            // in row 1 + 5 / 4 = 2, column 5 % 4 = 1.
            grid->addWidget(chip, 1 + index / 4, index % 4);
            ++index;
        }
    }
    const QStringList offered = parametreler(m_type->currentData().toString());
    // A chip's text is its tag, which is what makes this comparison work; giving chips a
    // translated label would hide them. The heading is a QLabel and is not touched.
    for (QPushButton *chip : m_chips->findChildren<QPushButton *>())
        chip->setVisible(offered.contains(chip->text()));
}

SozlesmeYazimi SozlesmeEditorPage::yazim() const
{
    SozlesmeYazimi yazim;
    yazim.smsOnay = m_sms->isChecked();
    yazim.mobilOnayZorunlu = m_mobil->isChecked();
    yazim.type = m_type->currentData().toString();
    yazim.name = m_name->text();
    // The form has no input for the description, so the stored one is sent back as it was. For a
    // new template it is empty.
    yazim.description = field(m_stored, "description");
    yazim.content = m_content;
    yazim.branch = m_branch->currentData().toString();
    return yazim;
}

void SozlesmeEditorPage::setSaving(bool on)
{
    // isSaving() and the guard at the start of kaydet() read this flag.
    m_saving = on;
    m_cover->setVisible(on);
    // The inputs stay where they are, with what they hold; they only stop taking input.
    for (QWidget *input :
         {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_name), m_editor, m_chips,
          static_cast<QWidget *>(m_branch), static_cast<QWidget *>(m_mobil),
          static_cast<QWidget *>(m_sms), static_cast<QWidget *>(m_save)})
        input->setEnabled(!on);
}

QCoro::Task<> SozlesmeEditorPage::kaydet()
{
    // A second call during a save ends here, even when it does not come from the disabled button.
    if (m_saving)
        co_return;
    // One snapshot serves both the check and the request, so what is sent is what was checked.
    const SozlesmeYazimi sent = yazim();
    // The result is a language key naming the problem, or nothing when the form may be sent.
    if (const auto missing = eksikAlan(sent.name, sent.content, sent.type)) {
        core::MessageDialog::show(QVariant(Lang::txt(*missing)), core::MessageDialogType::error);
        co_return;
    }
    // The page can be closed while the reply is awaited; this pointer tells the code after
    // co_await whether the members still exist.
    QPointer<SozlesmeEditorPage> self(this);
    const bool editing = m_stored.has_value();
    const QString id = field(m_stored, "objectId");
    const QString failureKey = editing ? QStringLiteral("sozlesme_guncellenirken_hata")
                                       : QStringLiteral("sozlesme_eklenirken_hata");
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { setSaving(on); }},
        [this, sent, editing, id, key = m_saveKey] {
            // The key is in force until the lambda returns, so it covers the request made on the
            // next line.
            const core::ApiRequest::FormKeyScope keyed(key);
            return editing ? m_api.updateSozlesme(id, sent) : m_api.createSozlesme(sent);
        },
        core::SaveFailure{.showReply = [failureKey](const core::RestResult &failure) {
            // The server's message follows the translated text after a colon; if it has none, the
            // fallback is an empty string.
            core::MessageDialog::show(
                QVariant(Lang::txt(failureKey) + u':' + failure.messageOr(QString())),
                core::MessageDialogType::error);
        }});
    const std::optional<core::RestResult> accepted = co_await std::move(saving);
    // self is tested before any member is used. An empty result ends the save with the form and
    // m_saveKey unchanged, so the next try carries the same key.
    if (!self || !accepted)
        co_return;
    // Renewed only after acceptance: a later save from this page is a new write and must not be
    // taken for a repeat of this one.
    m_saveKey = core::ApiRequest::newIdempotencyKey();
    core::MessageDialog::show(
        QVariant(Lang::txt(editing ? QStringLiteral("sozlesme_basariyla_guncellendi")
                                   : QStringLiteral("sozlesme_basariyla_eklendi"))),
        core::MessageDialogType::success);
    emit saved();
    core::Navigator *navigator = core::Navigator::of(this);
    // The page is popped only if it is the top page or lies inside it. Without this test, a page
    // opened above during the save would be closed in its place.
    QWidget *top = navigator ? navigator->topPage() : nullptr;
    if (top && (top == this || top->isAncestorOf(this)))
        navigator->pop(QVariant(true));
}

} // namespace sozlesme
