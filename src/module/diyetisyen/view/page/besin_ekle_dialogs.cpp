/*
 * One dialog class serves the three kinds; the kind picks the texts, the entries offered and the
 * place the result is written to. The constructor compares the known units or codes with what the
 * form state already holds and offers the rest. A choice goes through choose(), which keeps the
 * identifier in m_chosen. save() checks the choice first and the amount second, writes into the
 * state and closes the dialog with true. The state is held by reference, so it must outlive the
 * dialog.
 */
#include "module/diyetisyen/view/page/besin_ekle_dialogs.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/drop_down_model.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace diyetisyen {

using core::Lang;

namespace {

// Text keys for one kind. They point at string literals, so the struct can be copied and returned
// freely. The title key also ends the dialog's object name, as in "besinEkleDialog_vitamin_ekle".
struct BdTexts
{
    const char *title;
    const char *choiceLabel;
    const char *hint;
    const char *save;
    const char *noChoice;
};

// The mineral case leaves the switch and takes the return below it, so the function has a value on
// each path. A new kind needs its own case, or it would get the mineral texts.
BdTexts bdTexts(BesinEkleDialog::Kind kind)
{
    switch (kind) {
    case BesinEkleDialog::Kind::porsiyon:
        return {"porsiyon_tanimla", "porsiyon", "porsiyon_gramaji", "kaydet", "porsiyon_secin"};
    case BesinEkleDialog::Kind::vitamin:
        return {"vitamin_ekle", "vitamin_sec", "ornek_25", "ekle", "vitamin_secin"};
    case BesinEkleDialog::Kind::mineral:
        break;
    }
    return {"mineral_ekle", "mineral_sec", "ornek_2_7", "ekle", "mineral_secin"};
}

} // namespace

BesinEkleDialog::BesinEkleDialog(QWidget *window, BesinEkleNotifier &state, Kind kind)
    : core::OverlayDialog(window, true)
    , m_state(state)
    , m_kind(kind)
{
    const BdTexts texts = bdTexts(kind);
    setObjectName(QStringLiteral("besinEkleDialog_") + QString::fromLatin1(texts.title));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The card leaves 40 pixels of the window free within limits: a window of 360 gives 320, one
    // of 300 gives 280 and one of 1200 gives 400. Without a window, 480 - 40 is cut to 400.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 280, 400));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    column->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(texts.title)), 18, true,
                                        colors.onSurface, card()));
    column->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(texts.choiceLabel)), 13, true,
                                        colors.onSurfaceVariant, card()));

    // What the food has not got yet, taken once as the dialog opens.
    QList<widget::SDropDownModel> entries;
    if (kind == Kind::porsiyon) {
        for (const core::ServerRecord &unit : state.porsiyonTanimlari()) {
            // Units are matched by identifier, not by name, so two units with the same name are
            // told apart.
            const bool attached = std::any_of(
                state.selections().portions.cbegin(), state.selections().portions.cend(),
                [&unit](const PorsiyonModel &p) { return p.porsiyonId == unit.objectId(); });
            if (!attached)
                entries.append({unit.objectId(), unit.get(QStringLiteral("name")).toString()});
        }
    } else {
        const bool vitamin = kind == Kind::vitamin;
        const LabelTable table =
            vitamin ? PlanHelper::getVitaminLabels() : PlanHelper::getMineralLabels();
        const AmountMap &held = vitamin ? state.selections().vitamins : state.selections().minerals;
        for (const auto &row : table) {
            const bool has = std::any_of(held.cbegin(), held.cend(),
                                         [&row](const auto &e) { return e.first == row.first; });
            if (!has)
                entries.append({row.first, row.second});
        }
    }
    widget::SDropDown::Options dropOptions;
    dropOptions.useBorder = true;
    m_choice = new widget::SDropDown(
        entries,
        [this](std::optional<widget::SDropDownModel> entry) {
            // A cleared drop-down reports no entry; it becomes an empty identifier, which save()
            // treats as no choice.
            choose(entry ? entry->objectId : QString());
        },
        {}, dropOptions, card());
    m_choice->setObjectName(QStringLiteral("besinEkleChoice"));
    column->addWidget(m_choice);

    if (kind != Kind::porsiyon)
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("miktar_mg")), 13, true,
                                            colors.onSurfaceVariant, card()));
    // The portion weight uses the controller of the form state, so this dialog must not delete it.
    // For a vitamin or mineral a fresh controller is made with the dialog as its parent: it starts
    // empty and goes with the dialog.
    m_amount = kind == Kind::porsiyon ? m_state.input(BesinEkleNotifier::Text::porsiyonMiktari)
                                      : new widget::TextController(QString(), this);
    widget::STextInput::Options amountOptions;
    amountOptions.hintText = QString::fromLatin1(texts.hint);
    amountOptions.keyboardType = Qt::ImhFormattedNumbersOnly;
    amountOptions.suffix = widget::textLabel(
        kind == Kind::porsiyon ? Lang::txt(QStringLiteral("GR")) : QStringLiteral("mg"), 13, true,
        colors.onSurfaceVariant, nullptr);
    // Submitting from the field takes the same path as the footer button, checks included.
    amountOptions.onSubmit = [this](const QString &) { save(); };
    m_amountInput = new widget::STextInput(m_amount, amountOptions, card());
    m_amountInput->setObjectName(QStringLiteral("besinEkleAmount"));
    column->addWidget(m_amountInput);

    m_refusal = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), card());
    m_refusal->setObjectName(QStringLiteral("besinEkleRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    column->addWidget(m_refusal);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                      QColor(0x42, 0x42, 0x42), card());
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_save = widget::flatButton(Lang::txt(QString::fromLatin1(texts.save)), colors.primary,
                                colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("besinEkleSave"));
    connect(m_save, &QPushButton::clicked, this, &BesinEkleDialog::save);
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// Read from the drop-down itself, so the answer follows what it shows. An entry without an
// identifier is left out, since it cannot be chosen.
QStringList BesinEkleDialog::offered() const
{
    QStringList ids;
    for (const widget::SDropDownModel &entry : m_choice->shownEntries()) {
        if (!entry.objectId.isEmpty())
            ids.append(entry.objectId);
    }
    return ids;
}

// An identifier that is not offered clears the choice instead of being kept, so save() cannot
// write a unit or code that the list did not hold. The drop-down is set as well, because a call
// from code has not moved it yet.
void BesinEkleDialog::choose(const QString &id)
{
    m_chosen = offered().contains(id) ? id : QString();
    m_choice->setSelected(m_chosen.isEmpty() ? QVariant() : QVariant(m_chosen));
}

void BesinEkleDialog::save()
{
    const BdTexts texts = bdTexts(m_kind);
    // The card is fitted again after the label is shown, since the text adds height to it.
    const auto refuse = [this](const QString &text) {
        m_refusal->setText(text);
        m_refusal->show();
        fitCard();
    };
    if (m_chosen.isEmpty()) {
        refuse(Lang::txt(QString::fromLatin1(texts.noChoice)));
        return;
    }
    const QString typed = m_amount->text().trimmed();
    const std::optional<double> amount = PlanHelper::readNumber(typed);
    // Unreadable text, zero and negative numbers end here alike. The field keeps what was typed,
    // so it can be corrected.
    if (!amount || *amount <= 0) {
        refuse(Lang::txt(m_kind == Kind::porsiyon ? QStringLiteral("porsiyon_miktari_girin")
                                                  : QStringLiteral("miktar_girin")));
        return;
    }
    if (m_kind == Kind::porsiyon) {
        QString name;
        for (const core::ServerRecord &unit : m_state.porsiyonTanimlari()) {
            if (unit.objectId() == m_chosen)
                name = unit.get(QStringLiteral("name")).toString();
        }
        // The weight goes as typed, its decimal comma as a point.
        QString birim = typed;
        // A portion keeps its weight as text, so "12,5" is stored as "12.5". Vitamins and minerals
        // store the parsed number instead.
        birim.replace(u',', u'.');
        m_state.addPorsiyon({m_chosen, birim, name});
    } else {
        m_state.setAmount(m_kind == Kind::vitamin ? &BesinFormValues::vitamins
                                                  : &BesinFormValues::minerals,
                          m_chosen, *amount);
    }
    closeWith(true);
}

} // namespace diyetisyen
