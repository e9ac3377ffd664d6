/*
 * Shows the payment choice held by a model and writes a pick straight back into it; the form keeps
 * no choice of its own. The widgets are thrown away and built again from the model by rebuild(),
 * so the screen follows the model's state at that moment. A control's callback updates the model
 * and calls changed(), which posts a rebuild and notifies the model's listener. Pointers to the
 * checkboxes and drop-downs belong to the current build and go stale with the next one.
 */
#include "widget/dropdown/kasa_banka_form.h"

#include "core/i18n/lang.h"
#include "widget/button/icon_view.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace widget {

namespace {
constexpr IconData kCompareArrows{0xe915};
// Stretch factors on a twelve-part row: 2 for the caption and 10 for the fields, or 2 + 5 + 5 when
// bank and account share the second row.
constexpr int kLabelColumns = 2;
constexpr int kFieldColumns = 10;
constexpr int kHalfColumns = 5;
} // namespace

// The model is held by reference and must outlive the form.
KasaBankaForm::KasaBankaForm(core::KasaBankaModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

bool KasaBankaForm::kontrol(QWidget *context, const core::KasaBankaModel &model)
{
    const std::optional<QString> missing = model.missingChoiceKey();
    if (!missing)
        return true;
    Template::showToastAlert(context, *missing);
    return false;
}

SCheckbox *KasaBankaForm::sourceCheckbox(const QString &source) const
{
    for (const auto &[key, box] : m_checkboxes) {
        if (key == source)
            return box;
    }
    return nullptr;
}

void KasaBankaForm::changed()
{
    // A choice may come from inside a drop-down that the rebuild replaces; rebuild afterwards.
    QTimer::singleShot(0, this, [this] { rebuild(); });
    // This runs at once, while the posted rebuild still waits for the event loop, so the callback
    // sees the new model but the old widgets.
    if (m_model.onChange())
        m_model.onChange()();
}

void KasaBankaForm::rebuild()
{
    // Hiding takes the old content off the screen and out of the layout at once, while its
    // deletion waits for the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // These point into the old content. The code below fills just the drop-downs of the current
    // source, so the others must read as null.
    m_checkboxes.clear();
    m_kasa = m_banka = m_hesap = nullptr;
    m_content = new QWidget(this);
    m_layout->addWidget(m_content);
    auto *rows = new QVBoxLayout(m_content);
    rows->setContentsMargins(0, 0, 0, 0);

    // First row: the caption, then the three sources.
    auto *first = new QHBoxLayout;
    auto *caption = new QWidget(m_content);
    auto *captionRow = new QHBoxLayout(caption);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addWidget(new IconView(kCompareArrows, 20, style::scheme().textColor(), caption));
    auto *title = new ShrinkLabel(core::Lang::txt(QStringLiteral("tip")) + u'*', caption);
    title->setMaxLines(1);
    // Shrinks to fit from the medium title its row shares; never grows past it.
    title->setFontSizeRange(8, style::titleMedium().size);
    title->setWeight(300);
    title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    captionRow->addWidget(title, 1);
    first->addWidget(caption, kLabelColumns);
    auto *sources = new QHBoxLayout;
    for (const QString &source :
         {core::KasaBankaModel::nakit, core::KasaBankaModel::kk, core::KasaBankaModel::eft}) {
        SCheckbox::Options options;
        options.label = core::Lang::txt(core::KasaBankaModel::sourceLabelKey(source));
        // The key is copied into the callback: the loop variable refers to a temporary list that
        // is gone when the box is clicked. The bool is ignored, as the rebuild draws the ticks
        // from the model.
        auto *box = new SCheckbox(
            [this, source = source](bool) {
                m_model.kaynakDegistir(source);
                changed();
            },
            m_model.source() == source, options, m_content);
        m_checkboxes.append({source, box});
        sources->addWidget(box);
    }
    first->addLayout(sources, kFieldColumns);
    rows->addLayout(first);

    // Second row: the register, or the bank and its account.
    auto *second = new QHBoxLayout;
    second->addStretch(kLabelColumns);
    SParseDropDown::Options dropOptions;
    dropOptions.hepsiEkle = false;
    dropOptions.useBorder = false;
    if (m_model.source() == core::KasaBankaModel::nakit) {
        dropOptions.selectedItem = m_model.selectedKasa();
        m_kasa = new SParseDropDown(
            m_model.kasalar(), QStringLiteral("name"),
            [this](std::optional<core::ServerRecord> kasa) {
                m_model.kasaSec(std::move(kasa));
                changed();
            },
            dropOptions);
        second->addWidget(new SInputDecoration(m_kasa, core::Lang::txt(QStringLiteral("kasa"))),
                          kFieldColumns);
    } else {
        const bool card = m_model.source() == core::KasaBankaModel::kk;
        dropOptions.selectedItem = m_model.selectedBanka();
        m_banka = new SParseDropDown(
            card ? m_model.kkBankalar() : m_model.eftBankalar(), QStringLiteral("name"),
            [this](std::optional<core::ServerRecord> bank) {
                m_model.bankaSec(std::move(bank));
                changed();
            },
            dropOptions);
        second->addWidget(new SInputDecoration(m_banka, core::Lang::txt(QStringLiteral("banka"))),
                          kHalfColumns);
        // The options are reused, so the bank must be replaced here, or the account list would
        // look for the bank's identifier.
        dropOptions.selectedItem = m_model.selectedHesap();
        m_hesap = new SParseDropDown(
            m_model.hesapSecenekleri(), QStringLiteral("accountName"),
            [this](std::optional<core::ServerRecord> account) {
                if (account)
                    m_model.hesapSec(std::move(*account));
                changed();
            },
            dropOptions);
        second->addWidget(new SInputDecoration(m_hesap, core::Lang::txt(QStringLiteral("hesap"))),
                          kHalfColumns);
    }
    // The row had no parent until now; adding it to the content's layout makes its widgets
    // children of m_content, so they go with it at the next rebuild.
    rows->addLayout(second);
}

} // namespace widget
