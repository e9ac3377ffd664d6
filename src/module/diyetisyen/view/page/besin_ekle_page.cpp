/*
 * The page shows one of three things, chosen in stateChanged: a progress bar while the state is
 * busy, an error with a retry button, or the form. The form is built once and afterwards refreshed
 * in place, so widgets and typed text survive a change of the state. Taps, choices and dialogs
 * write into the notifier, whose changed signal leads back to stateChanged and redraws the parts
 * that depend on it. Text fields are bound straight to the notifier's controllers and need no
 * refresh. Saving runs as a coroutine that must expect the page to be gone when it resumes.
 */
#include "module/diyetisyen/view/page/besin_ekle_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/notifier/besin_ekle_notifier.h"
#include "module/diyetisyen/view/page/besin_chips.h"
#include "module/diyetisyen/view/page/besin_ekle_dialogs.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace diyetisyen {

using core::Lang;
using Text = BesinEkleNotifier::Text;

namespace {

const QColor kBpPurple(0x8e, 0x24, 0xaa);
const QColor kBpTeal(0x00, 0x89, 0x7b);
const QColor kBpRed(0xe5, 0x39, 0x35);

// One nutrient field: what is written around it and which input of the state it edits. A null
// subtitle means that no second line is drawn.
struct BpNutrient
{
    const char *labelKey;
    const char *unit;
    const char *subtitle;
    Text input;
    const char *icon;
};

// The order matters, because buildForm takes the rows by position: 0 to 3 are the main values and
// 4 to 7 the detailed ones. A row put in the middle would shift the others into the wrong section,
// so the ranges given to nutrientGrid have to change with this table. The subtitles hold Turkish
// letters and are read as UTF-8; the other texts are plain ASCII.
const std::array<BpNutrient, 8> kBpNutrients{{
    {"kalori", "kcal", nullptr, Text::kalori, "local_fire_department"},
    {"protein", "g", nullptr, Text::protein, "fitness_center"},
    {"karbonhidrat", "g", nullptr, Text::karbonhidrat, "grain"},
    {"yag", "g", nullptr, Text::yag, "water_drop"},
    {"seker", "g", "Karbonhidrat içinde", Text::seker, "cake"},
    {"lif", "g", "Karbonhidrat içinde", Text::lif, "grass"},
    {"doymus_yag", "g", "Yağ içinde", Text::doymusYag, "water_damage"},
    {"trans_yag", "g", "Yağ içinde", Text::transYag, "warning"},
}};

// Gives the list a chip group edits as a pointer to member, which can be kept in a callback and
// applied to whatever the selections are at that moment. Names not tested here, "allergen" among
// them, fall to the allergens. A new group therefore needs a branch here and in bpTable, or its
// taps would change the allergen list.
QStringList BesinFormValues::*bpList(const QString &name)
{
    if (name == u"cuisine")
        return &BesinFormValues::cuisineTypes;
    if (name == u"diet")
        return &BesinFormValues::dietTypes;
    if (name == u"goal")
        return &BesinFormValues::goals;
    if (name == u"meal")
        return &BesinFormValues::mealTypes;
    if (name == u"health")
        return &BesinFormValues::healthConditions;
    return &BesinFormValues::allergens;
}

// Must pair each name with the same subject as bpList: the codes of this table are what the chips
// toggle in that list.
LabelTable bpTable(const QString &name)
{
    if (name == u"cuisine")
        return PlanHelper::getCuisineLabels();
    if (name == u"diet")
        return PlanHelper::getDietTypeLabels();
    if (name == u"goal")
        return PlanHelper::getGoalLabels();
    if (name == u"meal")
        return ogunTipleri();
    if (name == u"health")
        return PlanHelper::getHealthConditionLabels();
    return PlanHelper::getAllergenLabels();
}

QString bpAmountText(const QString &label, double amount)
{
    return label + QStringLiteral(": ") + PlanHelper::decimalText(amount) + QStringLiteral(" mg");
}

// Hiding comes first because the deletion is late: until then the old widgets are still children
// of the holder. Hidden, they take no space in a box layout, and bpChipTexts and portionTexts can
// tell them from the new ones. Direct children alone are taken, as their own children go with
// them.
void bpClear(QWidget *holder)
{
    // The chips may be reporting the tap that removes them: they go on a later turn.
    for (QWidget *child : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
}

QPushButton *bpTextButton(const QString &text, const QString &icon, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setIcon(tmpl::MaterialIcon::icon(icon, colors.primary, 18));
    button->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;"
                                         "padding:6px 4px;text-align:left;}")
                              .arg(colors.primary.name()));
    return button;
}

} // namespace

// Makes its own notifier and hands it to the other constructor, which becomes its owner.
BesinEklePage::BesinEklePage(std::optional<core::ServerRecord> duzenlenenBesin,
                             std::optional<QString> onSeciliKategoriId, QWidget *parent)
    : BesinEklePage(new BesinEkleNotifier, std::move(duzenlenenBesin),
                    std::move(onSeciliKategoriId), parent)
{}

BesinEklePage::BesinEklePage(BesinEkleNotifier *state,
                             std::optional<core::ServerRecord> duzenlenenBesin,
                             std::optional<QString> onSeciliKategoriId, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("besinEklePage"));
    // The page takes ownership of the notifier it is given, so the caller must not delete it or
    // share it with a page that lives longer.
    m_state->setParent(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_progress = widget::busyBar(QStringLiteral("besinEkleProgress"), this,
                                 widget::BusyBarLook().withoutSpace());
    m_layout->addWidget(m_progress);
    m_stack = new QStackedWidget(this);
    m_layout->addWidget(m_stack, 1);
    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("besinEkleScroll"));
    // The form follows the width of the view, which lets the chip flows wrap and the nutrient grid
    // change its columns.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_scroll);
    start(std::move(duzenlenenBesin), std::move(onSeciliKategoriId));
}

BesinEklePage::~BesinEklePage() = default;

// The signal is connected before init starts, so a change made early in the loading is not missed.
// The direct call draws the state as it is now, since a connection reports later changes only.
void BesinEklePage::start(std::optional<core::ServerRecord> food, std::optional<QString> category)
{
    connect(m_state, &core::ChangeNotifier::changed, this, &BesinEklePage::stateChanged);
    stateChanged();
    core::fireAndForget(m_state->init(std::move(category), std::move(food)), "food form init");
}

// The order of the tests is the order of precedence: a busy state hides the whole stack, whatever
// was shown before, then an error wins over the form. Each earlier branch returns, so the form is
// neither built nor refreshed while the state is loading or could not be prepared.
void BesinEklePage::stateChanged()
{
    const bool loading = m_state->isLoading();
    m_progress->setVisible(loading);
    if (loading) {
        // The form gives way to the progress bar while it loads or saves.
        m_stack->setVisible(false);
        return;
    }
    m_stack->setVisible(true);
    if (const auto &error = m_state->prepareError()) {
        if (!m_errorView) {
            // The retry callback is kept by a button, so it holds a guarded pointer and does
            // nothing once the page is gone.
            QPointer<BesinEklePage> self(this);
            auto *retry = shell::retryButton([self] {
                if (self)
                    core::fireAndForget(self->m_state->retryPreparation(), "food form retry");
            });
            retry->setObjectName(QStringLiteral("besinEkleRetry"));
            auto *view = new shell::ApiErrorWidget(core::RestResult::failure(*error), retry);
            view->setObjectName(QStringLiteral("besinEkleError"));
            m_stack->addWidget(view);
            m_errorView = view;
            m_retry = retry;
        }
        m_stack->setCurrentWidget(m_errorView);
        return;
    }
    // The preparation has worked now. The view is deleted on a later turn, as the change may have
    // started at its own retry button; both pointers are cleared at once so that a later error
    // builds a new view.
    if (m_errorView) {
        m_stack->removeWidget(m_errorView);
        m_errorView->deleteLater();
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    // buildForm runs once. What it reads and refreshForm does not, such as the label of the save
    // button or whether the fields are read-only, stays as it was at that moment.
    if (!m_form)
        buildForm();
    else
        refreshForm();
    m_stack->setCurrentWidget(m_scroll);
}

// Wraps `content` in a titled card. The content may come without a parent, since adding it to the
// layout gives it to the body. An empty description leaves out its line rather than showing a
// blank one.
QWidget *BesinEklePage::section(const QString &icon, const QString &title,
                                const QString &description, QWidget *content)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *badge = widget::iconLabel(icon, colors.primary, 22, body);
    badge->setFixedSize(40, 40);
    QColor tint = colors.primary;
    tint.setAlphaF(0.12);
    // The tint is written with its alpha; name() without HexArgb would paint the badge in the full
    // primary colour and hide the icon drawn in that same colour.
    badge->setStyleSheet(
        QStringLiteral("background:%1;border-radius:10px;").arg(tint.name(QColor::HexArgb)));
    header->addWidget(badge, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *heading = widget::textLabel(title, 16, true, colors.onSurface, body);
    heading->setWordWrap(true);
    // Turkish titles stay at the start of the line in Arabic too.
    heading->setAlignment(widget::lineStart());
    titles->addWidget(heading);
    if (!description.isEmpty()) {
        auto *line = widget::textLabel(description, 12, false, colors.onSurfaceVariant, body);
        line->setWordWrap(true);
        line->setAlignment(widget::lineStart());
        titles->addWidget(line);
    }
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addWidget(content);
    return new widget::SContentPrimaryContainer(body);
}

// Ties one group to one list of the state. The callback toggles the code in the state and does not
// touch the chips; they follow through setSelection when refreshForm walks m_groups. `name` is the
// key for the list, the table, the object name and chipGroup(). `warning` changes the colour only.
QWidget *BesinEklePage::chipSection(const QString &name, const QString &icon, const QString &title,
                                    const QString &description, bool warning)
{
    // The callback is copied into the chips, so it guards the notifier instead of holding a plain
    // pointer to it.
    QPointer<BesinEkleNotifier> state(m_state);
    QStringList BesinFormValues::*list = bpList(name);
    auto *group = new BesinChipGroup(bpTable(name), warning ? kBpRed : tmpl::getColors().primary,
                                     [state, list](const QString &code) {
                                         if (state)
                                             state->toggle(list, code);
                                     });
    group->setObjectName(QStringLiteral("chips_") + name);
    group->setReadOnly(m_state->sistemBesini());
    group->setSelection(m_state->selections().*list);
    m_groups.append({name, group});
    return section(icon, title, description, group);
}

// Builds the cards for rows `from` up to but not including `to`; nutrientGrid(4, 8) gives rows 4,
// 5, 6 and 7. Both must stay within the eight rows of kBpNutrients, as the index is not checked.
QWidget *BesinEklePage::nutrientGrid(int from, int to)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *grid = new QWidget;
    auto *layout = new widget::ResponsiveGridLayout(grid);
    layout->setGutters(12, 12);
    for (int i = from; i < to; ++i) {
        const BpNutrient &nutrient = kBpNutrients[std::size_t(i)];
        auto *card = new QWidget;
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(6);
        auto *top = new QHBoxLayout;
        auto *labels = new QVBoxLayout;
        labels->setSpacing(0);
        labels->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(nutrient.labelKey)), 14,
                                            true, colors.onSurface, card));
        if (nutrient.subtitle)
            labels->addWidget(widget::textLabel(QString::fromUtf8(nutrient.subtitle), 11, false,
                                                colors.onSurfaceVariant, card));
        top->addLayout(labels, 1);
        top->addWidget(
            widget::iconLabel(QString::fromLatin1(nutrient.icon), colors.primary, 20, card));
        column->addLayout(top);
        widget::STextInput::Options options;
        options.keyboardType = Qt::ImhFormattedNumbersOnly;
        options.readOnly = m_state->sistemBesini();
        options.suffix = widget::textLabel(QString::fromLatin1(nutrient.unit), 13, true,
                                           colors.onSurfaceVariant, nullptr);
        // The field edits the controller that belongs to the state, so a typed value is there for
        // saving without any signal handled here.
        auto *input = new widget::STextInput(m_state->input(nutrient.input), options, card);
        input->setObjectName(QStringLiteral("nutrient_") + QString::fromLatin1(nutrient.labelKey));
        column->addWidget(input);
        m_nutrients.append({QString::fromLatin1(nutrient.labelKey), input});
        card->setObjectName(QStringLiteral("nutrientCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#nutrientCard{border:1px solid %1;border-radius:10px;}")
                                .arg(colors.outlineOrFallback().name()));
        // Two side by side from 768 pixels, one per line below.
        layout->addWidget(card, widget::GridSpan{.xs = 12, .md = 6});
    }
    return grid;
}

// Puts the sections together from top to bottom and fills the changing parts last. For a system
// food the same sections are built with locked fields, a warning on top and no buttons to add or
// save; the members for those buttons are then null, so whoever uses them has to test.
void BesinEklePage::buildForm()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool readOnly = m_state->sistemBesini();
    // Both lists hold plain pointers into the form, so they are emptied before new widgets are
    // added to them.
    m_groups.clear();
    m_nutrients.clear();
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("besinEkleForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);

    m_warning = nullptr;
    if (readOnly) {
        auto *warning = new tmpl::SAlert(Lang::txt(QStringLiteral("sistem_besinleri_duzenlenemez")),
                                         tmpl::AlertType::warning, form);
        warning->setObjectName(QStringLiteral("besinSistemUyari"));
        m_warning = warning;
        column->addWidget(warning);
    }

    // Basic data.
    auto *basics = new QWidget;
    auto *basicColumn = new QVBoxLayout(basics);
    basicColumn->setContentsMargins(0, 0, 0, 0);
    basicColumn->setSpacing(10);
    basicColumn->addWidget(widget::textLabel(Lang::txt(QStringLiteral("kategori")), 13, true,
                                             colors.onSurfaceVariant, basics));
    widget::SParseDropDown::Options dropOptions;
    dropOptions.hepsiEkle = false;
    dropOptions.useBorder = true;
    dropOptions.selectedItem = m_state->secilenKategori();
    QPointer<BesinEkleNotifier> state(m_state);
    m_kategori = new widget::SParseDropDown(
        m_state->kategoriListesi(), QStringLiteral("name"),
        [state](std::optional<core::ServerRecord> chosen) {
            if (state)
                state->setKategori(chosen);
        },
        dropOptions, basics);
    m_kategori->setObjectName(QStringLiteral("besinKategoriSecim"));
    m_kategori->setEnabled(!readOnly);
    basicColumn->addWidget(m_kategori);
    // The key serves three times: translated as the label, as it stands for the hint, and in the
    // object name, as in "input_besin_adi". `lines` is a switch rather than a height: a value
    // above 1 gives a field of 3 to 5 lines. The lambda captures by reference and is used within
    // this function alone.
    const auto addInput = [&](const char *key, Text which, int lines) {
        basicColumn->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(key)), 13, true,
                                                 colors.onSurfaceVariant, basics));
        widget::STextInput::Options options;
        options.hintText = QString::fromLatin1(key);
        options.readOnly = readOnly;
        if (lines > 1) {
            options.minLine = 3;
            options.maxLine = 5;
        }
        auto *input = new widget::STextInput(m_state->input(which), options, basics);
        input->setObjectName(QStringLiteral("input_") + QString::fromLatin1(key));
        basicColumn->addWidget(input);
    };
    addInput("besin_adi", Text::ad, 1);
    addInput("aciklama", Text::aciklama, 3);
    addInput("uyari", Text::uyari, 3);
    addInput("hazirlanma_suresi", Text::hazirlanmaSuresi, 1);
    basicColumn->addWidget(widget::textLabel(Lang::txt(QStringLiteral("diyet_besin")), 13, true,
                                             colors.onSurfaceVariant, basics));
    widget::SCheckbox::Options dietOptions;
    dietOptions.label = Lang::txt(QStringLiteral("diyet_besin"));
    m_diet = new widget::SCheckbox(
        [state](bool on) {
            if (state)
                state->setDiyetBesini(on);
        },
        m_state->selections().diyetBesini, dietOptions, basics);
    m_diet->setObjectName(QStringLiteral("besinDiyetBox"));
    m_diet->setEnabled(!readOnly);
    basicColumn->addWidget(m_diet);
    column->addWidget(
        section(QStringLiteral("info"), Lang::txt(QStringLiteral("temel_bilgiler")), {}, basics));

    column->addWidget(chipSection(QStringLiteral("cuisine"), QStringLiteral("public"),
                                  QStringLiteral("🍽️ Mutfak Tipi"),
                                  QStringLiteral("Bu besin hangi mutfaklara ait?"), false));
    column->addWidget(chipSection(QStringLiteral("diet"), QStringLiteral("eco"),
                                  QStringLiteral("🥗 Beslenme Tercihlerine Uygunluk"),
                                  QStringLiteral("Bu besin hangi beslenme tercihlerine uygun?"),
                                  false));
    column->addWidget(chipSection(QStringLiteral("goal"), QStringLiteral("flag"),
                                  QStringLiteral("🎯 Hangi Hedefler İçin Uygun?"),
                                  QStringLiteral("Bu besin hangi hedeflere ulaşmak için önerilir?"),
                                  false));
    column->addWidget(chipSection(
        QStringLiteral("meal"), QStringLiteral("schedule"), QStringLiteral("⏰ Öğün Tipi"),
        QStringLiteral("Bu besin hangi öğünlerde tüketilebilir?"), false));
    column->addWidget(chipSection(QStringLiteral("health"), QStringLiteral("healing"),
                                  QStringLiteral("⚠️ Sakıncalı Olduğu Hastalıklar"),
                                  QStringLiteral("Bu besin hangi hastalıklarda tüketilmemeli?"),
                                  true));

    column->addWidget(section(QStringLiteral("restaurant"),
                              Lang::txt(QStringLiteral("besin_degerleri")),
                              Lang::txt(QStringLiteral("100_gr_degerleri")), nutrientGrid(0, 4)));
    column->addWidget(
        section(QStringLiteral("bar_chart"), QStringLiteral("📊 Detaylı Besin Değerleri"),
                QStringLiteral("Karbonhidrat ve yağ detayları (100 gr için)"), nutrientGrid(4, 8)));

    QPointer<BesinEklePage> self(this);
    // Makes the holder for the chips and, unless read-only, the button that opens the dialog.
    // `holder` and `button` are references to members, so the call itself sets m_vitamins or
    // m_minerals, which refreshAmounts needs later. The flow layout is owned by the holder and is
    // reached again through holder->layout().
    const auto amountBlock = [&](QWidget *&holder, QWidget *&button, const char *buttonKey,
                                 int kind) {
        auto *block = new QWidget;
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        holder = new QWidget(block);
        new widget::FlowLayout(holder, 8, 8);
        blockColumn->addWidget(holder);
        button = nullptr;
        if (!readOnly) {
            auto *add = bpTextButton(Lang::txt(QString::fromLatin1(buttonKey)),
                                     QStringLiteral("add"), block);
            add->setObjectName(QString::fromLatin1(buttonKey));
            // `kind` is the dialog's kind as an int; showDialog turns it back into the enum. It is
            // captured by value, because the lambda outlives this call.
            connect(add, &QPushButton::clicked, this, [self, kind] {
                if (self)
                    core::fireAndForget(self->showDialog(kind), "food form dialog");
            });
            blockColumn->addWidget(add, 0, Qt::AlignLeading);
            button = add;
        }
        return block;
    };
    column->addWidget(
        section(QStringLiteral("medication"), QStringLiteral("💊 Vitamin İçeriği"),
                QStringLiteral("Bu besinde bulunan vitaminler ve miktarları (100 gr için)"),
                amountBlock(m_vitamins, m_vitaminButton, "vitamin_ekle",
                            int(BesinEkleDialog::Kind::vitamin))));
    column->addWidget(
        section(QStringLiteral("science"), QStringLiteral("⚗️ Mineral İçeriği"),
                QStringLiteral("Bu besinde bulunan mineraller ve miktarları (100 gr için)"),
                amountBlock(m_minerals, m_mineralButton, "mineral_ekle",
                            int(BesinEkleDialog::Kind::mineral))));
    column->addWidget(chipSection(QStringLiteral("allergen"), QStringLiteral("warning"),
                                  Lang::txt(QStringLiteral("alerjen_icerik")),
                                  Lang::txt(QStringLiteral("alerjen_icerik_aciklama")), true));

    auto *portions = new QWidget;
    auto *portionColumn = new QVBoxLayout(portions);
    portionColumn->setContentsMargins(0, 0, 0, 0);
    m_portions = new QWidget(portions);
    auto *rows = new QVBoxLayout(m_portions);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    portionColumn->addWidget(m_portions);
    m_portionButton = nullptr;
    if (!readOnly) {
        auto *add = bpTextButton(Lang::txt(QStringLiteral("porsiyon_tanimla")),
                                 QStringLiteral("add"), portions);
        add->setObjectName(QStringLiteral("porsiyon_tanimla"));
        connect(add, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->showDialog(int(BesinEkleDialog::Kind::porsiyon)),
                                    "portion dialog");
        });
        portionColumn->addWidget(add, 0, Qt::AlignLeading);
        m_portionButton = add;
    }
    column->addWidget(section(QStringLiteral("pie_chart"), Lang::txt(QStringLiteral("porsiyonlar")),
                              {}, portions));

    m_save = nullptr;
    if (!readOnly) {
        widget::SButton::Options saveOptions;
        saveOptions.width = widget::SButton::fill;
        saveOptions.height = 56;
        saveOptions.iconData =
            widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("check"))};
        // A second tap during a save reaches kaydet() too and is turned away there.
        saveOptions.onTab = [self] {
            if (self)
                core::fireAndForget(self->kaydet(), "food save");
        };
        auto *save = new widget::SButton(
            Lang::txt(m_state->isEditing() ? QStringLiteral("guncelle") : QStringLiteral("kaydet")),
            saveOptions, form);
        save->setObjectName(QStringLiteral("besinKaydet"));
        column->addWidget(save);
        m_save = save;
    }
    column->addStretch(1);
    m_form = form;
    // The scroll area takes ownership of the form here. The two refreshes below come last because
    // they fill m_vitamins, m_minerals and m_portions, which the sections above have created.
    m_scroll->setWidget(form);
    refreshAmounts();
    refreshPortions();
}

// Brings the existing widgets in line with the state after a change. Text fields are left out on
// purpose of the binding: they share their controllers with the state, so typed text and the
// cursor's field are not disturbed.
void BesinEklePage::refreshForm()
{
    for (const auto &group : std::as_const(m_groups))
        group.second->setSelection(m_state->selections().*bpList(group.first));
    m_kategori->rebuild(m_state->kategoriListesi(), m_state->secilenKategori());
    m_diet->setValue(m_state->selections().diyetBesini);
    refreshAmounts();
    refreshPortions();
}

// Draws the amount chips anew from the state rather than comparing old and new ones. An empty map
// hides the holder, so no gap is left above the add button.
void BesinEklePage::refreshAmounts()
{
    const bool readOnly = m_state->sistemBesini();
    QPointer<BesinEkleNotifier> state(m_state);
    const auto fill = [&](QWidget *holder, const AmountMap &amounts, bool vitamin) {
        bpClear(holder);
        const QColor color = vitamin ? kBpPurple : kBpTeal;
        AmountMap BesinFormValues::*map =
            vitamin ? &BesinFormValues::vitamins : &BesinFormValues::minerals;
        for (const auto &entry : amounts) {
            const QString label = vitamin ? PlanHelper::getVitaminText(entry.first)
                                          : PlanHelper::getMineralText(entry.first);
            const QString code = entry.first;
            // Left empty for a system food, which makes besinAmountChip leave out the delete
            // button. Otherwise it removes by code, so it stays right even if the order of the
            // entries has changed since the chip was drawn.
            std::function<void()> remove;
            if (!readOnly)
                remove = [state, map, code] {
                    if (state)
                        state->removeAmount(map, code);
                };
            QWidget *chip =
                besinAmountChip(bpAmountText(label, entry.second), color, remove, holder);
            holder->layout()->addWidget(chip);
            // A widget added to a parent already on screen starts hidden. Showing it here makes it
            // count at once for bpChipTexts, which skips hidden chips.
            chip->show();
        }
        holder->setVisible(!amounts.isEmpty());
    };
    fill(m_vitamins, m_state->selections().vitamins, true);
    fill(m_minerals, m_state->selections().minerals, false);
}

// Rebuilds the rows of the portions. The name shown is looked up in the unit definitions by
// identifier and stays empty when no definition matches; the weight is the text stored in the
// portion.
void BesinEklePage::refreshPortions()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool readOnly = m_state->sistemBesini();
    bpClear(m_portions);
    QPointer<BesinEkleNotifier> state(m_state);
    const QList<PorsiyonModel> &portions = m_state->selections().portions;
    for (int index = 0; index < portions.size(); ++index) {
        const PorsiyonModel &portion = portions.at(index);
        QString unitName;
        for (const core::ServerRecord &unit : m_state->porsiyonTanimlari()) {
            if (unit.objectId() == portion.porsiyonId)
                unitName = unit.get(QStringLiteral("name")).toString();
        }
        auto *row = new QWidget(m_portions);
        row->setObjectName(QStringLiteral("porsiyonRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#porsiyonRow{border:1px solid %1;border-radius:10px;}")
                               .arg(colors.outlineOrFallback().name()));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 8, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = widget::textLabel(unitName, 14, true, colors.onSurface, row);
        name->setObjectName(QStringLiteral("porsiyonName"));
        texts->addWidget(name);
        auto *amount = widget::textLabel(portion.birim + u' ' + Lang::txt(QStringLiteral("gr")), 12,
                                         false, colors.onSurfaceVariant, row);
        amount->setObjectName(QStringLiteral("porsiyonAmount"));
        texts->addWidget(amount);
        line->addLayout(texts, 1);
        if (!readOnly) {
            auto *remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("porsiyonRemove"));
            remove->setAutoRaise(true);
            remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), kBpRed, 20));
            // The row remembers its position, not an identifier. After the first of three portions
            // is removed, the old second one is at 0, so rows drawn earlier would point one too
            // far. The rows must therefore be rebuilt after each change of the list.
            connect(remove, &QToolButton::clicked, this, [state, index] {
                if (state)
                    state->removePorsiyon(index);
            });
            line->addWidget(remove);
        }
        m_portions->layout()->addWidget(row);
        row->show();
    }
    m_portions->setVisible(!portions.isEmpty());
}

// Null before the form is built and for a name that no chipSection call has used.
BesinChipGroup *BesinEklePage::chipGroup(const QString &name) const
{
    for (const auto &group : m_groups) {
        if (group.first == name)
            return group.second;
    }
    return nullptr;
}

namespace {

// Gives the texts of the chips that count as present. isHidden() tells whether the chip itself was
// hidden, as bpClear does; isVisible() would also be false for each chip while the page is off
// screen. A null holder gives an empty list.
QStringList bpChipTexts(const QWidget *holder)
{
    QStringList texts;
    if (!holder)
        return texts;
    for (const QLabel *label : holder->findChildren<QLabel *>(QStringLiteral("amountChipText"))) {
        if (!label->parentWidget()->isHidden())
            texts.append(label->text());
    }
    return texts;
}

} // namespace

QStringList BesinEklePage::vitaminChipTexts() const
{
    return bpChipTexts(m_vitamins);
}

QStringList BesinEklePage::mineralChipTexts() const
{
    return bpChipTexts(m_minerals);
}

// One text per row, the unit's name and the weight with its unit joined by " / ". Rows hidden by
// bpClear that still wait for their deletion are skipped, so a removed portion is not listed.
QStringList BesinEklePage::portionTexts() const
{
    QStringList texts;
    if (!m_portions)
        return texts;
    for (const QWidget *row : m_portions->findChildren<QWidget *>(QStringLiteral("porsiyonRow"))) {
        if (row->isHidden())
            continue;
        const auto *name = row->findChild<QLabel *>(QStringLiteral("porsiyonName"));
        const auto *amount = row->findChild<QLabel *>(QStringLiteral("porsiyonAmount"));
        texts.append(name->text() + QStringLiteral(" / ") + amount->text());
    }
    return texts;
}

// `labelKey` is the untranslated key of the table, such as "protein"; an unknown key gives null.
widget::STextInput *BesinEklePage::nutrientInput(const QString &labelKey) const
{
    for (const auto &entry : m_nutrients) {
        if (entry.first == labelKey)
            return entry.second;
    }
    return nullptr;
}

// Opens the dialog of this kind and waits until it has finished. The result is not read: the
// dialog writes into the state itself, and the change signal redraws the form. `kind` must be the
// value of a BesinEkleDialog::Kind, since the cast does not check it.
QCoro::Task<> BesinEklePage::showDialog(int kind)
{
    if (m_state->sistemBesini())
        co_return;
    QPointer<BesinEklePage> self(this);
    QPointer<BesinEkleDialog> dialog =
        new BesinEkleDialog(window(), *m_state, BesinEkleDialog::Kind(kind));
    m_dialog = dialog;
    dialog->open();
    // The window that owns the dialog may close during the wait and delete it, hence the guarded
    // pointer and the test afterwards. No member of the page is used after this point.
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

// Checks, saves, reports and leaves the page, in that order. Nothing is sent while another save
// runs, for a system food, or when the state gives a reason to refuse; that reason is shown as it
// is, without translation.
QCoro::Task<> BesinEklePage::kaydet()
{
    if (m_saving || m_state->sistemBesini())
        co_return;
    if (const auto refusal = m_state->saveRefusal()) {
        widget::Template::showToastAlert(this, *refusal, {.useTranslate = false});
        co_return;
    }
    QPointer<BesinEklePage> self(this);
    // Read before the wait, so the message names what was asked for: after it the state may differ
    // or be gone together with the page.
    const bool editing = m_state->isEditing();
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { m_saving = on; }}, [this] { return m_state->save(); });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    // A reply that arrives after the page was closed leaves every other page alone.
    if (!self)
        co_return;
    // An empty result means the food was not saved. The page stays open and is drawn from the
    // state again, so the form comes back with its values if the state is no longer loading.
    if (!saved) {
        stateChanged();
        co_return;
    }
    core::MessageDialog::show(
        Lang::txt(editing ? QStringLiteral("besin_guncellendi") : QStringLiteral("besin_eklendi")),
        core::MessageDialogType::success);
    core::Navigator *navigator = core::Navigator::of(this);
    QWidget *top = navigator ? navigator->topPage() : nullptr;
    // Another page may have been opened on top during the save. Popping then would close that one,
    // so the pop happens only if the top page is this widget or contains it. The true value tells
    // the opener that something was saved.
    if (top && (top == this || top->isAncestorOf(this)))
        navigator->pop(QVariant(true));
}

} // namespace diyetisyen
