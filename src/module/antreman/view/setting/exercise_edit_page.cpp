/*
 * Shows a scrolling editor for one exercise, new or existing, and sends it to the server through
 * AntremanApi. The working state is m_form: the group choice, switches, chips, sets and images
 * write to it as they change, while the text fields lag behind until form() reads them over a
 * copy. fillFromForm() goes the other way and pushes m_form into the widgets, so typed text has to
 * be collected first or it is overwritten. The constructor fills m_form, builds the widgets, then
 * fills them, in that order. save() collects, checks, sends, and on success emits saved() and
 * leaves the page.
 */
#include "module/antreman/view/setting/exercise_edit_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/antreman/api/antreman_api.h"
#include "module/storage/public/storage_select.h"
#include "page/awaited_save.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/network_image.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/rebuild.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace antreman {

using core::Lang;

namespace {

// Checked in two places: addImage() refuses a further entry at this count, and rebuildImages()
// hides the add row. An exercise that arrives with more images keeps them all, since nothing trims
// the list.
constexpr int kEeMaxImages = 6;
// The video service's watch page; the code goes in its "v" key.
const QString kEeWatchPage = QStringLiteral("https://www.youtube.com/watch");

QLabel *eeHeading(const QString &emoji, const QString &key, const QString &suffix = {})
{
    auto *label = new QLabel(emoji + Lang::txt(key) + suffix);
    QFont font = label->font();
    font.setPixelSize(17);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color:%1;margin-top:14px;").arg(tmpl::getColors().primary.name()));
    return label;
}

// Also used for the two error labels, which then replace this style sheet with one in the error
// colour.
QLabel *eeSmall(const QString &text, bool italic = false)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:11px;%2")
                             .arg(tmpl::getColors().onSurfaceVariant.name(),
                                  italic ? QStringLiteral("font-style:italic;") : QString()));
    return label;
}

// Only digits: a count of seconds or repetitions.
void eeDigitsOnly(QLineEdit *input)
{
    // The pattern also matches empty text, so the validator limits what can be typed but does not
    // make the field required. "123456" is accepted and a seventh digit is refused.
    input->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), input));
}

// A decimal number with a point or a comma.
void eeDecimal(QLineEdit *input)
{
    // Both "10.5" and "10,5" pass, with at most six digits before the separator and three after
    // it. Empty text and a lone separator match too, so whoever reads the field has to cope with
    // them.
    input->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,6}([.,]\\d{0,3})?")), input));
}

// The language key doubles as the object name, so the box can be found whatever the display
// language. The caller connects the signal; the explanation goes under the box as small text.
QCheckBox *eeSwitch(QBoxLayout *into, const QString &titleKey, const QString &subtitleKey)
{
    auto *box = new QCheckBox(Lang::txt(titleKey));
    box->setObjectName(titleKey);
    into->addWidget(box);
    into->addWidget(eeSmall(Lang::txt(subtitleKey)));
    return box;
}

// Builds the second line of a set card from the extras that are present and above zero. With
// agirlik 12.5 and egim 3 the text holds "12.5 kg" and "3.0%", two spaces apart; with no extras it
// is the "ilave_durum_yok" text.
QString eeSetDetails(const SetBilgisi &set)
{
    QStringList parts;
    const auto add = [&parts](const std::optional<double> &value, const QString &prefix,
                              const QString &suffix) {
        // The null test has to come before the dereference. A stored zero is treated like a
        // missing value and is not shown. One decimal is for display only: 12.34 reads "12.3"
        // while the set keeps its full value.
        if (value && *value > 0)
            parts.append(prefix + QString::number(*value, 'f', 1) + suffix);
    };
    add(set.agirlik, QStringLiteral("🏋️ "), QStringLiteral(" kg"));
    add(set.egim, QStringLiteral("📐 "), QStringLiteral("%"));
    add(set.hiz, QStringLiteral("⚡ "), QString());
    add(set.zorluk, QStringLiteral("💪 "), QString());
    return parts.isEmpty() ? Lang::txt(QStringLiteral("ilave_durum_yok"))
                           : parts.join(QStringLiteral("  "));
}

} // namespace

// An exercise takes precedence over the group: the group only preselects the category when no
// exercise is given. m_form has to be complete before buildForm(), which takes the page title and
// the selected group from it, and fillFromForm() needs the widgets that buildForm() creates.
ExerciseEditPage::ExerciseEditPage(QList<core::ServerRecord> groups,
                                   std::optional<QJsonObject> exercise,
                                   std::optional<core::ServerRecord> group, QWidget *parent)
    : QWidget(parent)
    , m_groups(std::move(groups))
    , m_exercise(std::move(exercise))
    , m_api(std::make_shared<AntremanApi>())
{
    setObjectName(QStringLiteral("exerciseEditPage"));
    if (m_exercise) {
        m_form = HareketForm::fromJson(*m_exercise);
        // A category that is not among the offered groups is cleared, so the form does not carry
        // an id that the drop-down cannot show. The user then sees no group selected and has to
        // choose one.
        bool offered = false;
        for (const core::ServerRecord &record : m_groups)
            offered = offered || record.objectId() == m_form.categoryId;
        if (!offered)
            m_form.categoryId.clear();
    } else if (group) {
        m_form.categoryId = group->objectId();
    }
    buildForm();
    fillFromForm();
}

ExerciseEditPage::~ExerciseEditPage() = default;

// Surrounding spaces are cut before the code enters the query, so " abc " gives v=abc. Blank input
// is not handled here; the open button checks for it before calling.
QUrl ExerciseEditPage::watchUrl(const QString &code)
{
    QUrl url(kEeWatchPage);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), code.trimmed());
    url.setQuery(query);
    return url;
}

// Looks up a field by the object name that buildForm() registered. An unknown name gives null.
QLineEdit *ExerciseEditPage::input(const QString &objectName) const
{
    return m_inputs.value(objectName);
}

// Matches the stored "value" property and not the visible label, which may differ from it. An
// unknown group reads as an empty list, so it ends in null like an unknown value.
QAbstractButton *ExerciseEditPage::chip(const QString &group, const QString &value) const
{
    for (QAbstractButton *button : m_chips.value(group)) {
        if (button->property("value").toString() == value)
            return button;
    }
    return nullptr;
}

// Runs once, from the constructor. It fills m_inputs and m_chips and sets the widget pointers that
// the other methods use without a null check, so none of them may run before it.
void ExerciseEditPage::buildForm()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = isNew() ? Lang::txt(QStringLiteral("hareket_ekle")) : m_form.name;
    bar.backWidth = 240;
    outer->addWidget(new core::PageAppBar(std::move(bar), this));

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    // On wide windows the form stops growing at 900 pixels. The holder fills the scroll area
    // instead, and its layout centres the narrower body inside it.
    body->setMaximumWidth(900);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->addWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(6);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    // Registers the field in m_inputs under its object name. form() and fillFromForm() use the
    // same strings and dereference the result, so a name changed here has to be changed there as
    // well. Names must also be unique, because a second insert replaces the first field.
    const auto lineInput = [this](const QString &name, const QString &label, const QString &hint) {
        auto *edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        edit->setAccessibleName(label);
        edit->setToolTip(label);
        m_inputs.insert(name, edit);
        return edit;
    };
    const auto labelled = [](QBoxLayout *into, const QString &label, QWidget *field) {
        auto *text = new QLabel(label);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("font-weight:600;"));
        into->addWidget(text);
        into->addWidget(field);
    };

    // Basic data.
    column->addWidget(eeHeading(QStringLiteral("📝 "), QStringLiteral("temel_bilgiler")));
    labelled(column, Lang::txt(QStringLiteral("hareket_adi")) + QStringLiteral(" *"),
             lineInput(QStringLiteral("name"), Lang::txt(QStringLiteral("hareket_adi")),
                       Lang::txt(QStringLiteral("ornek_bench_press"))));
    m_nameError = eeSmall(QString());
    m_nameError->setObjectName(QStringLiteral("nameError"));
    m_nameError->setStyleSheet(QStringLiteral("color:%1;").arg(colors.error.name()));
    m_nameError->hide();
    column->addWidget(m_nameError);

    // Stays empty when the category is blank or unknown, and the drop-down then starts without a
    // selection.
    std::optional<core::ServerRecord> selected;
    for (const core::ServerRecord &group : m_groups) {
        if (group.objectId() == m_form.categoryId)
            selected = group;
    }
    widget::SParseDropDown::Options dropOptions;
    dropOptions.selectedItem = selected;
    dropOptions.useBorder = true;
    dropOptions.emptyLabel = QStringLiteral("kas_grubu");
    // The callback is a plain function and not a Qt connection with a context object, so nothing
    // disconnects it when the page goes. The guarded pointer turns a late call into a no-op.
    QPointer<ExerciseEditPage> self(this);
    auto *groups = new widget::SParseDropDown(
        m_groups, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> record) {
            if (self)
                self->m_form.categoryId = record ? record->objectId() : QString();
        },
        dropOptions);
    groups->setObjectName(QStringLiteral("kasGrubuSecimi"));
    // Kept for setGroup(), which casts it back to SParseDropDown. Assigning another kind of widget
    // here would break that cast.
    m_groupDropDown = groups;
    labelled(column, Lang::txt(QStringLiteral("kas_grubu")) + QStringLiteral(" *"), groups);

    // A QPlainTextEdit cannot go into m_inputs, which holds line edits, so form() and
    // fillFromForm() handle the description separately.
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setPlaceholderText(Lang::txt(QStringLiteral("hareket_aciklama_hint")));
    m_description->setFixedHeight(96);
    labelled(column, Lang::txt(QStringLiteral("aciklama")) + QStringLiteral(" *"), m_description);
    m_descriptionError = eeSmall(QString());
    m_descriptionError->setObjectName(QStringLiteral("descriptionError"));
    m_descriptionError->setStyleSheet(QStringLiteral("color:%1;").arg(colors.error.name()));
    m_descriptionError->hide();
    column->addWidget(m_descriptionError);

    // Special switches.
    column->addWidget(eeHeading(QStringLiteral("⚙️ "), QStringLiteral("ozel_ayarlar")));
    m_ai = eeSwitch(column, QStringLiteral("ai_hareketi"), QStringLiteral("ai_hareketi_aciklama"));
    m_timed = eeSwitch(column, QStringLiteral("zamanli_hareket"),
                       QStringLiteral("zamanli_hareket_aciklama"));
    m_mobile = eeSwitch(column, QStringLiteral("mobil_uygulamada_goster"),
                        QStringLiteral("mobil_uygulama_aciklama"));
    // These two switches write straight to m_form. form() starts from a copy of m_form, so it does
    // not need to read the boxes.
    connect(m_ai, &QCheckBox::toggled, this, [this](bool on) { m_form.isIA = on; });
    connect(m_mobile, &QCheckBox::toggled, this, [this](bool on) { m_form.showMobileApp = on; });
    // Switching the kind refills the whole form, so the typed text is collected first; without
    // form() here, a name typed since the last fill would be lost. setZamanli() then adjusts the
    // form, and fillFromForm() shows the result and swaps the sections.
    connect(m_timed, &QCheckBox::toggled, this, [this](bool on) {
        m_form = form();
        m_form.setZamanli(on);
        fillFromForm();
    });

    // Timed: the duration and its extras.
    m_timedSection = new QWidget;
    auto *timed = new QVBoxLayout(m_timedSection);
    timed->setContentsMargins(0, 0, 0, 0);
    timed->addWidget(eeHeading(QStringLiteral("⏱️ "), QStringLiteral("sure_ayarlari")));
    QLineEdit *sure = lineInput(QStringLiteral("sure"), Lang::txt(QStringLiteral("sure_saniye")),
                                QStringLiteral("30"));
    eeDigitsOnly(sure);
    labelled(timed, Lang::txt(QStringLiteral("sure_saniye")) + QStringLiteral(" *"), sure);
    timed->addWidget(eeSmall(Lang::txt(QStringLiteral("ilave_durumlar"))));
    auto *extras = new QGridLayout;
    // Each row holds the object name, emoji, language key and hint. The field named "zorluk" is
    // the decimal extra stored in form.zorluk; the chip group of the same name lives in m_chips
    // and sets zorlukSeviyesi.
    const std::array<std::tuple<const char *, const char *, const char *, const char *>, 4> kinds{{
        {"agirlik", "🏋️ ", "agirlik", "10.5"},
        {"egim", "📐 ", "egim", "15"},
        {"hiz", "⚡ ", "hiz", "5"},
        {"zorluk", "💪 ", "zorluk_degeri", "7"},
    }};
    for (size_t i = 0; i < kinds.size(); ++i) {
        const auto &[name, emoji, key, hint] = kinds[i];
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        QLineEdit *edit =
            lineInput(QLatin1String(name), Lang::txt(QLatin1String(key)), QLatin1String(hint));
        eeDecimal(edit);
        // The emoji is UTF-8 outside Latin-1, so it needs fromUtf8(). The names, keys and hints
        // are plain ASCII, for which QLatin1String is enough.
        labelled(cellLayout, QString::fromUtf8(emoji) + Lang::txt(QLatin1String(key)), edit);
        // Two cells per row: "hiz", at index 2, lands in row 1, column 0.
        extras->addWidget(cell, int(i / 2), int(i % 2));
    }
    timed->addLayout(extras);
    column->addWidget(m_timedSection);

    // In sets: the add-set inputs, the count and the cards.
    m_setsSection = new QWidget;
    auto *sets = new QVBoxLayout(m_setsSection);
    sets->setContentsMargins(0, 0, 0, 0);
    sets->addWidget(eeHeading(QStringLiteral("🔢 "), QStringLiteral("set_ve_tekrar")));
    auto *adder = new QGridLayout;
    // The "set" prefix keeps these fields apart from the timed ones in m_inputs. They only collect
    // input for the next set: form() does not read them, so values typed here without pressing the
    // add button are not part of a save.
    const std::array<std::tuple<const char *, const char *, const char *>, 5> setKinds{{
        // Not "tekrar_sayisi": that key is the instalment count of the sale form.
        {"setTekrar", "", "set_tekrar_sayisi"},
        {"setAgirlik", "🏋️ ", "agirlik"},
        {"setEgim", "📐 ", "egim"},
        {"setHiz", "⚡ ", "hiz"},
        {"setZorluk", "💪 ", "zorluk_degeri"},
    }};
    for (size_t i = 0; i < setKinds.size(); ++i) {
        const auto &[name, emoji, key] = setKinds[i];
        auto *cell = new QWidget;
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        QLineEdit *edit = lineInput(QLatin1String(name), Lang::txt(QLatin1String(key)), {});
        edit->setMinimumWidth(40);
        // All five cells share one row. Ignoring their preferred width lets them shrink together
        // on a narrow window, where the form has no horizontal scroll bar to reach anything pushed
        // out.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The first field is the repetition count, a whole number that addSet() requires; the
        // other four are optional decimals.
        if (i == 0)
            eeDigitsOnly(edit);
        else
            eeDecimal(edit);
        labelled(cellLayout,
                 QString::fromUtf8(emoji) + Lang::txt(QLatin1String(key)) +
                     (i == 0 ? QStringLiteral(" *") : QString()),
                 edit);
        adder->addWidget(cell, 0, int(i));
    }
    sets->addLayout(adder);
    auto *addSet =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary, 18),
                        Lang::txt(QStringLiteral("set_ekle")));
    addSet->setObjectName(QStringLiteral("setEkle"));
    addSet->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;"
                                         "padding:8px;font-weight:700;}")
                              .arg(colors.primary.name(), colors.onPrimary.name()));
    connect(addSet, &QPushButton::clicked, this, [this] { this->addSet(); });
    sets->addWidget(addSet);
    m_setCount = new QLabel;
    m_setCount->setObjectName(QStringLiteral("toplamSet"));
    m_setCount->setStyleSheet(QStringLiteral("font-weight:700;"));
    sets->addWidget(m_setCount);
    // Holds only the set cards, because rebuildSets() empties this layout completely each time.
    // Anything else placed in it would vanish on the next rebuild.
    m_setsList = new QVBoxLayout;
    sets->addLayout(m_setsList);
    column->addWidget(m_setsSection);

    // Rest.
    column->addWidget(eeHeading(QStringLiteral("⏸️ "), QStringLiteral("mola_ayarlari")));
    QLineEdit *mola =
        lineInput(QStringLiteral("mola"), Lang::txt(QStringLiteral("mola_suresi_saniye")),
                  QStringLiteral("60"));
    eeDigitsOnly(mola);
    labelled(column, Lang::txt(QStringLiteral("mola_suresi_saniye")), mola);

    // The choices.
    column->addWidget(
        eeHeading(QStringLiteral("💪 "), QStringLiteral("zorluk_seviyesi"), QStringLiteral(" *")));
    column->addWidget(chipSection(QStringLiteral("zorluk"), zorlukTable(), false));
    column->addWidget(
        eeHeading(QStringLiteral("🏋️ "), QStringLiteral("ekipman"), QStringLiteral(" *")));
    column->addWidget(chipSection(QStringLiteral("ekipman"), ekipmanTable(), false));
    const QString atLeastOne =
        QStringLiteral(" * (") + Lang::txt(QStringLiteral("en_az")) + QStringLiteral(" 1)");
    column->addWidget(eeHeading(QStringLiteral("🎯 "), QStringLiteral("hedefler"), atLeastOne));
    column->addWidget(chipSection(QStringLiteral("hedef"), hedefTable(), true));
    column->addWidget(
        eeHeading(QStringLiteral("🔥 "), QStringLiteral("birincil_hedef_kaslar"), atLeastOne));
    column->addWidget(chipSection(QStringLiteral("birincil"), kasTable(), true));
    column->addWidget(eeHeading(QStringLiteral("💪 "), QStringLiteral("ikincil_hedef_kaslar")));
    column->addWidget(chipSection(QStringLiteral("ikincil"), kasTable(), true));

    // Media.
    column->addWidget(eeHeading(QStringLiteral("🎬 "), QStringLiteral("medya_video")));
    auto *coverRow = new QHBoxLayout;
    QLineEdit *cover =
        lineInput(QStringLiteral("imageUrl"), Lang::txt(QStringLiteral("kapak_resmi_url")),
                  QStringLiteral("https://example.com/image.jpg"));
    coverRow->addWidget(cover, 1);
    auto *coverPick = new QToolButton;
    coverPick->setObjectName(QStringLiteral("kapakSec"));
    coverPick->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("search"), colors.primary, 20));
    auto *coverPicker = new storage::StorageSelectWidget(coverPick);
    // Setting the text is enough: it fires textChanged, which draws the preview, and form() later
    // reads the name from the field.
    connect(coverPicker, &storage::StorageSelectWidget::selected, this,
            [cover](const QJsonObject &file) {
                cover->setText(file.value(QStringLiteral("fileName")).toString());
            });
    coverRow->addWidget(coverPicker);
    column->addWidget(new QLabel(Lang::txt(QStringLiteral("kapak_resmi_url"))));
    column->addLayout(coverRow);
    m_cover = new QLabel;
    m_cover->setObjectName(QStringLiteral("kapakOnizleme"));
    m_cover->setFixedSize(300, 300);
    // Hidden from the start, because filling an empty field with empty text emits no textChanged
    // and the handler below would not run to hide it.
    m_cover->hide();
    auto *coverHolder = new QHBoxLayout;
    coverHolder->addWidget(m_cover);
    column->addLayout(coverHolder);
    // Runs for typing, for a picked file and for fillFromForm(), so the cover of an opened
    // exercise appears without a separate call. This needs the connection to exist before the
    // constructor fills the form.
    connect(cover, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The preview resolves a stored name to its media address.
        const QString entry = text.trimmed();
        // The old image goes first, also when the field has become empty; otherwise previews would
        // pile up inside the label with each keystroke.
        widget::clearChildren(m_cover);
        m_cover->setVisible(!entry.isEmpty());
        if (entry.isEmpty())
            return;
        auto *image = new widget::NetworkImage(tmpl::Template::imageUrl(entry),
                                               tmpl::ImageFit::Contain, m_cover);
        image->resize(300, 300);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        image->show();
    });

    auto *videoRow = new QHBoxLayout;
    QLineEdit *code =
        lineInput(QStringLiteral("youtubeCode"), Lang::txt(QStringLiteral("youtube_video_kodu")),
                  QStringLiteral("dQw4w9WgXcQ"));
    videoRow->addWidget(code, 1);
    auto *open = new QToolButton;
    open->setObjectName(QStringLiteral("videoAc"));
    open->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("open_in_new"), colors.primary, 20));
    // Opens the code as it stands in the field, saved or not. A blank code does nothing.
    connect(open, &QToolButton::clicked, this, [code] {
        if (isBlank(code->text()))
            return;
        core::fireAndForget(
            widget::Template::launchInWebViewOrVC(watchUrl(code->text()).toString()), "open video");
    });
    videoRow->addWidget(open);
    column->addWidget(new QLabel(Lang::txt(QStringLiteral("youtube_video_kodu"))));
    column->addLayout(videoRow);
    column->addWidget(eeSmall(Lang::txt(QStringLiteral("youtube_kod_aciklama")), true));
    labelled(
        column, Lang::txt(QStringLiteral("video_url_adresi")),
        lineInput(QStringLiteral("videoUrl"), Lang::txt(QStringLiteral("video_url_adresi")), {}));

    // Images.
    column->addWidget(eeHeading(QStringLiteral("📷 "), QStringLiteral("hareket_resimleri")));
    m_imageRow = new QWidget;
    m_imageRow->setObjectName(QStringLiteral("resimEkleSatiri"));
    auto *imageRow = new QHBoxLayout(m_imageRow);
    imageRow->setContentsMargins(0, 0, 0, 0);
    // Only a staging field: its text counts once addImage() has moved it into m_form.resimler, and
    // form() does not read it.
    QLineEdit *imageInput =
        lineInput(QStringLiteral("resimUrl"), Lang::txt(QStringLiteral("resim_url")),
                  QStringLiteral("https://..."));
    imageRow->addWidget(imageInput, 1);
    auto *imagePick = new QToolButton;
    imagePick->setObjectName(QStringLiteral("resimSec"));
    imagePick->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("search"), colors.primary, 20));
    auto *imagePicker = new storage::StorageSelectWidget(imagePick);
    // A picked file is added at once, without the add button. Text typed in the field beforehand
    // is discarded.
    connect(imagePicker, &storage::StorageSelectWidget::selected, this,
            [this, imageInput](const QJsonObject &file) {
                addImage(file.value(QStringLiteral("fileName")).toString());
                imageInput->clear();
            });
    imageRow->addWidget(imagePicker);
    auto *imageAdd = new QToolButton;
    imageAdd->setObjectName(QStringLiteral("resimEkle"));
    imageAdd->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add_circle"), colors.primary, 24));
    connect(imageAdd, &QToolButton::clicked, this, [this, imageInput] {
        if (!imageInput->text().isEmpty())
            addImage(imageInput->text());
        imageInput->clear();
    });
    imageRow->addWidget(imageAdd);
    column->addWidget(m_imageRow);
    // Like the set list, this layout belongs to rebuildImages(), which clears it completely before
    // filling it.
    m_thumbs = new QHBoxLayout;
    m_thumbs->setSpacing(8);
    column->addLayout(m_thumbs);

    m_save = new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("save"), colors.onPrimary, 20),
                             Lang::txt(QStringLiteral("kaydet")));
    m_save->setObjectName(QStringLiteral("kaydet"));
    m_save->setMinimumHeight(44);
    m_save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:10px;"
                                         "font-weight:700;margin-top:16px;}"
                                         "QPushButton:disabled{background:%3;}")
                              .arg(colors.primary.name(), colors.onPrimary.name(),
                                   colors.outlineOrFallback().name()));
    // save() is a coroutine, so the click handler starts it and returns at once. A second start
    // during a running save is stopped by m_saving.
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "save exercise"); });
    column->addWidget(m_save);
    column->addStretch(1);
}

// Builds one checkable button per table entry and registers it in m_chips under the group name. A
// click changes m_form first and then lets syncChips() set the checked states, so the form and not
// the button decides what is shown.
QWidget *ExerciseEditPage::chipSection(const QString &group, std::span<const VocabEntry> table,
                                       bool many)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("chips_") + group);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    constexpr int kPerRow = 3;
    int index = 0;
    for (const VocabEntry &entry : table) {
        auto *chip = new QPushButton(entry.editorLabel());
        chip->setCheckable(true);
        // Chips give way on narrow windows instead of widening the form.
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        chip->setMinimumHeight(30);
        chip->setToolTip(entry.editorLabel());
        chip->setProperty("value", entry.valueText());
        // The group prefix is needed because the same muscle table feeds both "birincil" and
        // "ikincil"; the value alone would give two chips the same name.
        chip->setObjectName(group + u'_' + entry.valueText());
        // Difficulty chips take a colour that depends on their value; the other groups share the
        // primary colour.
        const QColor accent = group == u"zorluk" ? zorlukColor(entry.valueText()) : colors.primary;
        QColor tint = accent;
        // An alpha of 40 out of 255 is about 16 percent, a light wash behind the accent-coloured
        // text. The colour has to be written as HexArgb below, since the default name() drops the
        // alpha and would paint the chip solid.
        tint.setAlpha(40);
        chip->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;padding:5px 10px;"
                           "background:transparent;}"
                           "QPushButton:checked{background:%2;color:%3;font-weight:700;}")
                .arg(colors.outlineOrFallback().name(), tint.name(QColor::HexArgb), accent.name()));
        const QString value = entry.valueText();
        // Connected to clicked and not toggled: setChecked() in syncChips() emits toggled but not
        // clicked, so the resync does not run this handler again. Pressing the chosen difficulty
        // unchecks its button for a moment, and the resync checks it again.
        connect(chip, &QPushButton::clicked, this, [this, group, value, many](bool on) {
            if (group == u"zorluk") {
                // A chosen difficulty is changed, never cleared.
                m_form.zorlukSeviyesi = value;
            } else if (group == u"ekipman") {
                // A single choice that can be cleared: pressing the chosen chip empties the value,
                // and pressing another one replaces it.
                m_form.ekipman = on ? std::optional<QString>(value) : std::nullopt;
            } else {
                QStringList &list = group == u"hedef"      ? m_form.hedefler
                                    : group == u"birincil" ? m_form.birincilHedefKaslar
                                                           : m_form.ikincilHedefKaslar;
                // The contains() test keeps a value from being listed twice, and removeAll() also
                // clears duplicates that came with the loaded exercise.
                if (on && !list.contains(value))
                    list.append(value);
                else if (!on)
                    list.removeAll(value);
            }
            Q_UNUSED(many)
            syncChips();
        });
        m_chips[group].append(chip);
        // Three chips per row: index 4 goes to row 1, column 1.
        grid->addWidget(chip, index / kPerRow, index % kPerRow);
        ++index;
    }
    return box;
}

// Makes the checked chips follow m_form. An unset difficulty or equipment matches no chip. A form
// value without a chip is simply not shown; it stays in m_form, because this method only reads the
// form.
void ExerciseEditPage::syncChips()
{
    const auto set = [this](const QString &group, const std::function<bool(const QString &)> &on) {
        for (QAbstractButton *chip : m_chips.value(group))
            chip->setChecked(on(chip->property("value").toString()));
    };
    set(QStringLiteral("zorluk"),
        [this](const QString &v) { return m_form.zorlukSeviyesi == std::optional<QString>(v); });
    set(QStringLiteral("ekipman"),
        [this](const QString &v) { return m_form.ekipman == std::optional<QString>(v); });
    set(QStringLiteral("hedef"), [this](const QString &v) { return m_form.hedefler.contains(v); });
    set(QStringLiteral("birincil"),
        [this](const QString &v) { return m_form.birincilHedefKaslar.contains(v); });
    set(QStringLiteral("ikincil"),
        [this](const QString &v) { return m_form.ikincilHedefKaslar.contains(v); });
}

// Returns what the user sees now without changing m_form. The copy already holds the category,
// switches, chips, sets and images; only the text fields have to be read on top. Fields of the
// hidden section are read too, so their text is not lost by being out of sight.
HareketForm ExerciseEditPage::form() const
{
    HareketForm form = m_form;
    const auto text = [this](const char *name) {
        return m_inputs.value(QLatin1String(name))->text();
    };
    form.name = text("name");
    form.description = m_description->toPlainText();
    form.youtubeCode = text("youtubeCode");
    form.imageUrl = text("imageUrl");
    form.videoUrl = text("videoUrl");
    form.mola = text("mola");
    form.sure = text("sure");
    form.agirlik = text("agirlik");
    form.egim = text("egim");
    form.hiz = text("hiz");
    form.zorluk = text("zorluk");
    return form;
}

// Overwrites the widgets with m_form, so m_form has to be up to date: the constructor has just
// loaded it, and the kind switch calls form() beforehand.
void ExerciseEditPage::fillFromForm()
{
    const auto put = [this](const char *name, const QString &value) {
        m_inputs.value(QLatin1String(name))->setText(value);
    };
    put("name", m_form.name);
    // setPlainText() resets the cursor and the undo history even when the text is the same, so an
    // unchanged description is left alone.
    if (m_description->toPlainText() != m_form.description)
        m_description->setPlainText(m_form.description);
    put("youtubeCode", m_form.youtubeCode);
    put("imageUrl", m_form.imageUrl);
    put("videoUrl", m_form.videoUrl);
    put("mola", m_form.mola);
    put("sure", m_form.sure);
    put("agirlik", m_form.agirlik);
    put("egim", m_form.egim);
    put("hiz", m_form.hiz);
    put("zorluk", m_form.zorluk);
    // Without the blocker, setChecked() would fire the kind handler, which calls setZamanli() and
    // then this method again in the middle of the fill. The other two switches need none, as their
    // handlers only write back the value they were just given.
    const QSignalBlocker blockTimed(m_timed);
    m_ai->setChecked(m_form.isIA);
    m_timed->setChecked(m_form.zamanliHareket);
    m_mobile->setChecked(m_form.showMobileApp);
    syncChips();
    showKind();
    rebuildSets();
    rebuildImages();
}

// Exactly one of the two sections is visible. Hiding does not clear the fields of the other one.
void ExerciseEditPage::showKind()
{
    m_timedSection->setVisible(m_form.zamanliHareket);
    m_setsSection->setVisible(!m_form.zamanliHareket);
}

// Turns the staging fields into a set at the end of m_form.setler. A missing or zero repetition
// count returns false and leaves the fields as typed, so the user can correct them; with "12" a
// set of 12 is added, the fields are emptied and the cards redrawn.
bool ExerciseEditPage::addSet()
{
    const std::optional<qint64> reps =
        readWhole(m_inputs.value(QStringLiteral("setTekrar"))->text());
    if (!reps || *reps <= 0)
        return false;
    const auto extra = [this](const char *name) {
        return readDecimal(m_inputs.value(QLatin1String(name))->text());
    };
    // The values are read here, before the loop below clears the fields. Designated initialisers
    // must follow the member order of SetBilgisi, so reordering that type affects this call.
    m_form.setler.append(SetBilgisi{.tekrar = *reps,
                                    .agirlik = extra("setAgirlik"),
                                    .egim = extra("setEgim"),
                                    .hiz = extra("setHiz"),
                                    .zorluk = extra("setZorluk")});
    for (const char *name : {"setTekrar", "setAgirlik", "setEgim", "setHiz", "setZorluk"})
        m_inputs.value(QLatin1String(name))->clear();
    rebuildSets();
    return true;
}

// Redraws the count and all cards from m_form.setler. Whatever changes that list has to call this
// afterwards, because each card's number, name and remove button carry the index it had when
// drawn.
void ExerciseEditPage::rebuildSets()
{
    // A card's own remove button rebuilds the list from inside its click.
    widget::clearLayout(m_setsList);
    m_setCount->setText(Lang::txt(QStringLiteral("toplam_set")) + QStringLiteral(": ") +
                        QString::number(m_form.setler.size()));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (int i = 0; i < m_form.setler.size(); ++i) {
        const SetBilgisi &set = m_form.setler.at(i);
        auto *card = new QWidget;
        card->setObjectName(QStringLiteral("set_%1").arg(i));
        auto *row = new QHBoxLayout(card);
        auto *number = new QLabel(QString::number(i + 1));
        number->setFixedSize(28, 28);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:14px;")
                                  .arg(colors.primary.name(), colors.onPrimary.name()));
        row->addWidget(number);
        auto *texts = new QVBoxLayout;
        auto *title =
            new QLabel(QString::number(set.tekrar) + u' ' + Lang::txt(QStringLiteral("tekrar")));
        title->setObjectName(QStringLiteral("setTitle"));
        title->setStyleSheet(QStringLiteral("font-weight:700;"));
        texts->addWidget(title);
        QLabel *details = eeSmall(eeSetDetails(set));
        details->setObjectName(QStringLiteral("setDetails"));
        texts->addWidget(details);
        row->addLayout(texts, 1);
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("setSil"));
        remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), colors.error, 20));
        // The index is captured by value and holds only until the next rebuild, which is why the
        // handler rebuilds straight after removing. Of three sets, removing i = 1 makes the third
        // one i = 1, shown as number 2. The bounds test covers a click from an outdated card.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < m_form.setler.size())
                m_form.setler.removeAt(i);
            rebuildSets();
        });
        row->addWidget(remove);
        m_setsList->addWidget(card);
    }
}

// At the limit the entry is dropped silently. The entry is stored as given, with no trimming and
// no test for duplicates.
void ExerciseEditPage::addImage(const QString &entry)
{
    if (m_form.resimler.size() >= kEeMaxImages)
        return;
    m_form.resimler.append(entry);
    rebuildImages();
}

// An index out of range removes nothing, yet the row is still redrawn, which brings outdated
// thumbnails back in line with the list.
void ExerciseEditPage::removeImage(int index)
{
    if (index >= 0 && index < m_form.resimler.size())
        m_form.resimler.removeAt(index);
    rebuildImages();
}

// The trailing stretch is also a layout item but has no widget, so it is skipped. What remains is
// one frame per image, in the order of m_form.resimler.
QList<QWidget *> ExerciseEditPage::thumbnails() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_thumbs->count(); ++i) {
        if (QWidget *widget = m_thumbs->itemAt(i)->widget())
            out.append(widget);
    }
    return out;
}

// Selects a group from code. It sets the form itself and redraws the drop-down to match. An id
// outside m_groups is still stored, but the drop-down then shows no selection.
void ExerciseEditPage::setGroup(const QString &objectId)
{
    m_form.categoryId = objectId;
    std::optional<core::ServerRecord> selected;
    for (const core::ServerRecord &group : m_groups) {
        if (group.objectId() == objectId)
            selected = group;
    }
    static_cast<widget::SParseDropDown *>(m_groupDropDown)->rebuild(m_groups, selected);
}

// Redraws the thumbnails from m_form.resimler and decides whether the add row is offered. As with
// the sets, the indexes in names and buttons are valid only until the list changes.
void ExerciseEditPage::rebuildImages()
{
    // A card's own remove button rebuilds the list from inside its click.
    widget::clearLayout(m_thumbs);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    for (int i = 0; i < m_form.resimler.size(); ++i) {
        auto *frame = new QWidget;
        frame->setObjectName(QStringLiteral("resim_%1").arg(i));
        frame->setFixedSize(100, 100);
        // A stored name loads from the media server, as the cover preview does.
        auto *image = new widget::NetworkImage(
            tmpl::Template::imageUrl(m_form.resimler.at(i), true), tmpl::ImageFit::Cover, frame);
        image->setCornerRadius(8);
        image->resize(100, 100);
        // The factory may run long after this method has returned, when loading fails, so it takes
        // its own copy of the colour.
        image->setErrorWidgetFactory([color = colors.error] {
            auto *broken = new QLabel;
            broken->setAlignment(Qt::AlignCenter);
            broken->setPixmap(
                tmpl::MaterialIcon::pixmap(QStringLiteral("broken_image"), color, 32));
            broken->setStyleSheet(QStringLiteral("background:#eeeeee;border-radius:8px;"));
            return broken;
        });
        // Created after the image in the same frame, so it is stacked on top and receives the
        // clicks.
        auto *remove = new QToolButton(frame);
        remove->setObjectName(QStringLiteral("resimSil"));
        remove->setFixedSize(24, 24);
        remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), Qt::white, 16));
        remove->setStyleSheet(QStringLiteral("QToolButton{background:%1;border-radius:12px;}")
                                  .arg(colors.error.name()));
        // The button sits in the upper corner at the end of the reading direction. Left to right,
        // a 100 pixel frame less the 24 pixel button and a 2 pixel gap gives x = 74.
        remove->move(layoutDirection() == Qt::RightToLeft ? 2 : 74, 2);
        connect(remove, &QToolButton::clicked, this, [this, i] { removeImage(i); });
        m_thumbs->addWidget(frame);
    }
    // Takes up the spare width, so the thumbnails stay together at the start of the row.
    m_thumbs->addStretch(1);
    // The add row disappears with the sixth image and returns once one is removed.
    m_imageRow->setVisible(m_form.resimler.size() < kEeMaxImages);
}

void ExerciseEditPage::notify(const QString &key, bool error)
{
    // Remembers the last message, so it can be read after the toast has gone. Besides language
    // keys, it can hold the text that a failed save passes in.
    m_lastNotice = key;
    widget::ToastOptions options;
    options.type = error ? QStringLiteral("alert") : QStringLiteral("success");
    widget::Template::showToastAlert(this, key, options);
}

// Collects the fields into m_form, stops at the first missing requirement, then sends the exercise
// and waits. The page stays open with its content after a failed check or a failed request; only
// success emits saved() and leaves.
QCoro::Task<> ExerciseEditPage::save()
{
    if (m_saving)
        co_return;
    m_form = form();
    const std::optional<QString> missing = m_form.missingForSave();
    // missingForSave() reports a single key, so the name error shows only when that key is the
    // name's. The description error is tested on its own and can appear together with another
    // notice. Both are set on each attempt, which also hides an error that has been corrected.
    m_nameError->setVisible(missing ==
                            std::optional<QString>(QStringLiteral("hareket_adi_zorunlu")));
    m_nameError->setText(Lang::txt(QStringLiteral("hareket_adi_zorunlu")));
    m_descriptionError->setVisible(isBlank(m_form.description));
    m_descriptionError->setText(Lang::txt(QStringLiteral("aciklama_zorunlu")));
    if (missing) {
        notify(*missing, true);
        co_return;
    }
    // The page can be closed while the request runs. After the wait, this pointer tells whether
    // members may still be touched.
    QPointer<ExerciseEditPage> self(this);
    // The request holds its own share of the API object, so that object outlives the page if the
    // page is closed first.
    std::shared_ptr<AntremanApi> api = m_api;
    const bool adding = isNew();
    const QString id =
        m_exercise ? m_exercise->value(QStringLiteral("objectId")).toString() : QString();
    // Serialised before the wait, so edits made while the request is running do not change what is
    // sent.
    const core::OrderedJsonObject sent = m_form.toJson();
    // The flag blocks another save() call from code, and the disabled button shows the user that
    // one is running. Both change together, so neither can be left on without the other.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_saving = on;
        m_save->setEnabled(!on);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy,
        [api, adding, id, sent] {
            return adding ? api->hareketEkle(sent) : api->hareketGuncelle(id, sent);
        },
        {.show = [this](const QString &text) { notify(text, true); }});
    // A failed save and a page that has gone both end here. The page pointer has to be tested
    // after the wait and before notify(), which uses the page.
    if (!(co_await std::move(saving)) || !self)
        co_return;
    notify(adding ? QStringLiteral("hareket_eklendi") : QStringLiteral("hareket_guncellendi"),
           false);
    // Emitted before leaving, so directly connected listeners run while the page still exists.
    // Nothing may use the page after popFrom().
    emit saved();
    core::Navigator::popFrom(this);
}

} // namespace antreman
