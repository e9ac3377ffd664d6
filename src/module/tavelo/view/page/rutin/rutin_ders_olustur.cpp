/*
 * Builds the form that creates a weekly routine class and saves it. The entered values and loaded
 * lists live in one notifier: controls write into it through its setters, and its change signal
 * makes the form draw itself anew from that state. The title, capacity and note fields outlive
 * these redraws, while the rest of the content is made again each time. Sections open in order, so
 * type, lists, hours and bottom bar wait until a trainer is chosen. Creating validates first, then
 * saves in a coroutine that shows a loading panel, announces success and closes the surrounding
 * dialog if there is one.
 */
#include "module/tavelo/view/page/rutin/rutin_ders_olustur.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/page/seans_pages.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavelo {

namespace {

using core::Lang;
using widget::cssColor;
using widget::style::withOpacity;

// Looks a text up by its key. Keys pass through Latin-1, so they have to stay plain identifiers;
// literal Turkish texts in this code go through QStringLiteral instead.
QString keyText(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// A field's label: its text and " *" in semi-bold, or without the mark.
QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(13, 600));
    return label;
}

// The mark is part of the text and enforces nothing; what is really required is decided by
// validateForm when create() runs.
QLabel *requiredLabel(const char *key, QWidget *parent)
{
    return fieldLabel(keyText(key) + QStringLiteral(" *"), parent);
}

// The row a list shows while it loads: a small spinner and the text, dimmed.
QWidget *loadingRow(const char *key, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QWidget(parent);
    // The key becomes part of the object name, so several loading rows in one form stay
    // distinguishable, for example "loading_odalar_yukleniyor".
    row->setObjectName(QStringLiteral("loading_") + QLatin1String(key));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(new widget::BusySpinner(16, row));
    layout->addWidget(
        widget::textLabel(keyText(key), 12, false, withOpacity(colors.onSurface, 0.6), row), 1);
    return row;
}

// A panel of the form: the theme's content box around `content`.
QFrame *panel(QWidget *parent, const QString &name)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *box = new QFrame(parent);
    box->setObjectName(name);
    // The selector names this one frame. QLabel derives from QFrame, so a bare QFrame rule would
    // also draw the border and background around each label inside the panel.
    box->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;"
                                      "border-radius:12px;}")
                           .arg(name, cssColor(colors.surface),
                                cssColor(withOpacity(colors.outlineOrFallback(), 0.25))));
    return box;
}

// A tappable tile that marks its choice by tint, border and weight.
QPushButton *choiceButton(const QString &text, bool chosen, QWidget *parent, int borderWidth = 1)
{
    // The look is fixed when the button is made, from `chosen`. A tap does not restyle it; the
    // tile changes when the notifier reports the new choice and rebuild() makes a new one.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setCheckable(true);
    button->setChecked(chosen);
    const QColor border = chosen ? colors.primary : withOpacity(colors.outlineOrFallback(), 0.3);
    // The two-argument arg() fills %1 and %2 together, and the chained calls then fill %3 to %5 in
    // order. With the default width of 1 a chosen tile gets a 2px border and weight 700; one that
    // is not chosen gets 1px and 400, whatever width was passed.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:%3px solid %4;"
                       "border-radius:10px;padding:8px 12px;font-weight:%5;}")
            .arg(cssColor(chosen ? withOpacity(colors.primaryContainerOrPrimary(), 0.55)
                                 : colors.surface),
                 cssColor(chosen ? colors.primary : colors.onSurface))
            .arg(chosen ? borderWidth + 1 : 1)
            .arg(cssColor(border))
            .arg(chosen ? 700 : 400));
    return button;
}

// What a tap on a button does, once per press.
void onTap(QPushButton *button, QObject *context, std::function<void()> action)
{
    // `context` bounds the connection: once that object is destroyed the action is no longer
    // called, so a lambda capturing the form has to be connected with the form as context.
    QObject::connect(button, &QPushButton::clicked, context, std::move(action));
}

// A choice over `items` that starts with its blank entry, labelled `emptyKey`: choosing it
// chooses none.
widget::SDropDown *dropDown(QList<widget::SDropDownModel> items,
                            const std::optional<QString> &selected, const char *emptyKey,
                            std::function<void(std::optional<QString>)> onChange)
{
    widget::SDropDownOptions options;
    options.bosEkle = true;
    options.emptyLabel = keyText(emptyKey);
    // No parent is given here; the caller's addWidget() puts the drop-down under the widget that
    // owns the layout. Without that call nothing would own it.
    return new widget::SDropDown(
        std::move(items),
        [onChange = std::move(onChange)](std::optional<widget::SDropDownModel> entry) {
            // The blank entry arrives as an empty optional and is passed on as such, so setters
            // receive "none" rather than an empty id.
            onChange(entry ? std::optional<QString>(entry->objectId) : std::nullopt);
        },
        selected ? QVariant(*selected) : QVariant(), options);
}

// A small button of a day column's footer, two of which share the column.
QPushButton *dayFooterButton(const QString &text, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(28);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                         "border-radius:6px;padding:3px 4px;font-size:11px;"
                                         "font-weight:600;}")
                              .arg(cssColor(withOpacity(color, 0.12)), cssColor(color)));
    return button;
}

// A day's name in the trainers' hours catalogue: its prefix and the day's number.
QString dayKey(const char *prefix, int dayNo)
{
    // The number is appended without padding: "saat_gun_" with day 3 gives "saat_gun_3". The
    // catalogue needs one key per day number for both prefixes in use, the long and the short
    // name.
    return QLatin1String(prefix) + QString::number(dayNo);
}

// Wraps a time of day in a QDateTime, because the date input works with moments. The date is mere
// filler, and manualMode reads just hour and minute back. A time QTime rejects, such as hour 24,
// would come out as midnight.
QDateTime asMoment(Saat time)
{
    return QDateTime(QDate(1970, 1, 1), QTime(time.hour, time.minute), Qt::LocalTime);
}

// yetkiHatasi yields something that tests true when the permission is lacking, hence the negation.
// bottomBar asks at each build, so a changed permission shows with the next rebuild.
bool mayCreate()
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                              QString(perm::rutinDersOlustur));
}

} // namespace

// The three text fields are made here once and moved into each new form section, so cursor and
// typed text survive rebuilds. The notifier is a child of the form and has to exist before the
// connections and the first rebuild(), which all use it.
RutinDersOlustur::RutinDersOlustur(QList<core::ServerRecord> branches,
                                   TaveloRutinDersHazirlaNotifier::Calls calls, QWidget *parent)
    : SessionForm(QStringLiteral("rutinDersOlustur"), false, parent)
    , m_title(keptLine(QStringLiteral("ders_basligi")))
    , m_capacity(keptLine(QStringLiteral("kapasite")))
    , m_note(keptText(QStringLiteral("seans_notu"), 3))
{
    m_state = new TaveloRutinDersHazirlaNotifier(std::move(branches), std::move(calls), this);
    m_title->setPlaceholderText(keyText("ders_basligini_giriniz"));
    m_capacity->setPlaceholderText(keyText("kapasite_giriniz"));
    // A hint for on-screen keyboards only. It does not stop letters from a hardware keyboard, so
    // setKapasite gets the raw text.
    m_capacity->setInputMethodHints(Qt::ImhDigitsOnly);
    m_note->setPlaceholderText(keyText("seans_notu_giriniz"));
    connect(m_title, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_state->setBaslik(text); });
    connect(m_capacity, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_state->setKapasite(text); });
    connect(m_note, &QPlainTextEdit::textChanged, this,
            [this] { m_state->setAciklama(m_note->toPlainText()); });
    // The single path from state to screen: controls call setters, and this redraws. A setter that
    // changed the state without the signal would leave the old picture standing.
    connect(m_state, &core::ChangeNotifier::changed, this, [this] { rebuild(); });
    setMinimumSize(560, 520);
    rebuild();
}

// Gives one day column's width so that seven fit side by side in 98% of the window, less 12 pixels
// each. For 1280: 1254.4 / 7 = 179.2, minus 12 is 167.2, cut to 167. Below 600 that share would be
// too small to read, so columns are a fixed 180 and the row scrolls sideways.
int RutinDersOlustur::dayColumnWidth(int windowWidth)
{
    if (windowWidth < 600)
        return 180;
    return int(windowWidth * 0.98 / 7 - 12);
}

// Returns the refusal when the form is not valid, and nothing when the save was started. An empty
// result therefore does not mean that the class exists; success is told later by saved().
std::optional<QString> RutinDersOlustur::create()
{
    if (const std::optional<QString> refusal = m_state->validateForm())
        return refusal;
    core::fireAndForget(runCreate(), "create a routine class");
    return std::nullopt;
}

// Runs the save and brings the form back afterwards. The form can be destroyed while the save is
// under way, so its members are not touched after the await until `self` has been checked.
QCoro::Task<> RutinDersOlustur::runCreate()
{
    const QPointer<RutinDersOlustur> self(this);
    TaveloRutinDersHazirlaNotifier *state = m_state;
    // Turning busy on redraws at once, and rebuild() then shows the loading panel instead of the
    // form. The create button is gone with it, so a second press cannot start another save
    // meanwhile.
    const core::SaveBusy busy{.set =
                                  [self](bool on) {
                                      self->m_creating = on;
                                      self->rebuild();
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<bool>> saving = core::awaitedSave(
        this, busy,
        std::function<QCoro::Task<bool>()>([state] { return state->createRutinDers(); }));
    const std::optional<bool> created = co_await std::move(saving);
    // Two ways to stop: the form is gone, or the save gave no result at all. The order matters,
    // because the code below uses members.
    if (!self || !created)
        co_return;
    // Cleared here as well, since keepOnSuccess is set. If the flag stayed on, the next rebuild()
    // would show the loading panel again instead of the form.
    m_creating = false;
    // The save answered but created nothing. The notifier still holds the entered values, so the
    // redrawn form shows them for another try.
    if (!*created) {
        rebuild();
        co_return;
    }
    emit saved();
    // When no dialog was closed the form stays on screen, and it needs a redraw to replace the
    // loading panel. After a close, a redraw would be wasted work.
    if (!closeOwnDialog(this, true))
        rebuild();
}

void RutinDersOlustur::rebuild()
{
    // A rebuild keeps where the user was: the page's scroll and the slot row's.
    const int scrollY = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    const int slotX = m_slotRow ? m_slotRow->horizontalScrollBar()->value() : 0;
    // Both pointers refer to content about to be replaced. slotMode() sets m_slotRow again only
    // when it draws the day columns, so without the reset it would keep naming a discarded row in
    // manual mode or during loading.
    m_scroll = nullptr;
    m_slotRow = nullptr;
    // The fields are written only when they differ from the state. Setting the same text again
    // would move the cursor to the end in the middle of typing, and setPlainText would also drop
    // the note's undo history. In the usual case, where the change came from the field itself,
    // nothing is written.
    if (m_title->text() != m_state->baslik())
        m_title->setText(m_state->baslik());
    if (m_capacity->text() != m_state->kapasite())
        m_capacity->setText(m_state->kapasite());
    if (m_note->toPlainText() != m_state->aciklama())
        m_note->setPlainText(m_state->aciklama());
    // Without a layout there is nowhere to draw, so the redraw ends here; the two scroll pointers
    // are already null at this point, which the next rebuild() reads as position 0.
    QVBoxLayout *layout = restartContent(false);
    if (!layout)
        return;
    if (m_creating || m_state->isLoading()) {
        layout->addWidget(widget::loadingPanel(keyText("yukleniyor"), m_content), 1);
        return;
    }
    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("rutinOlusturScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(m_scroll);
    auto *column = new QVBoxLayout(inner);
    column->setSpacing(12);
    column->addWidget(formSection(inner));
    // Hours belong to a trainer, so the mode tabs and their content wait for one. Index 0 is the
    // choice from the trainer's hours; any other index shows the manual mode, matching the numbers
    // modeTabs() passes.
    if (m_state->selectedCoachId()) {
        column->addWidget(modeTabs(inner));
        column->addWidget(m_state->tabIndex() != 0 ? manualMode(inner) : slotMode(inner));
    }
    column->addStretch();
    m_scroll->setWidget(inner);
    layout->addWidget(m_scroll, 1);
    // Added to the outer layout and not to the scrolled column, so count and create button stay in
    // view while the form scrolls. It is left out while the hours are still loading.
    if (m_state->selectedCoachId() && !m_state->isLoadingSaatler())
        layout->addWidget(bottomBar(m_content));
    if (scrollY > 0 || slotX > 0) {
        const QPointer<QScrollArea> scroll(m_scroll);
        const QPointer<QScrollArea> row(m_slotRow);
        // Put off to the next pass of the event loop, because fresh scroll areas have no range
        // before they are laid out, and a value set now would be clamped to 0. Another rebuild may
        // come first, so guarded pointers are captured and each is tested.
        QTimer::singleShot(0, this, [scroll, row, scrollY, slotX] {
            if (scroll)
                scroll->verticalScrollBar()->setValue(scrollY);
            if (row)
                row->horizontalScrollBar()->setValue(slotX);
        });
    }
}

// Draws the fields step by step from the state: branch first, then trainers with the title, and
// the remaining fields after a trainer is chosen. Each call makes a new box and moves the
// long-lived text fields into it.
QWidget *RutinDersOlustur::formSection(QWidget *parent)
{
    TaveloRutinDersHazirlaNotifier &s = *m_state;
    QFrame *box = panel(parent, QStringLiteral("formSection"));
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(8);
    layout->addWidget(requiredLabel("sube", box));
    auto *branch = dropDown(
        s.subeDropdownList(), s.selectedBranchId(), "sube_secin",
        [this](std::optional<QString> id) { m_state->setSelectedBranchId(std::move(id)); });
    branch->setObjectName(QStringLiteral("subeSecimi"));
    layout->addWidget(branch);

    // Three cases: loading shows the spinner row, a filled list shows the strip and the title
    // field, and an empty list shows neither.
    if (s.isLoadingAntrenorler()) {
        layout->addWidget(loadingRow("antrenorler_yukleniyor", box));
    } else if (!s.antrenorler().isEmpty()) {
        layout->addWidget(requiredLabel("antrenor_secin", box));
        layout->addWidget(trainerStrip(box));
        layout->addWidget(requiredLabel("ders_basligi", box));
        m_title->setParent(box);
        // setParent() hides a widget, so a field that is moved has to be shown again. The same
        // holds for the capacity and note fields below.
        m_title->show();
        layout->addWidget(m_title);
    }
    if (!s.selectedCoachId())
        return box;

    layout->addWidget(requiredLabel("randevu_turu", box));
    layout->addWidget(typeTiles(box));
    // A group class asks for a capacity and an individual one for its participant, never both at
    // once. The text of a hidden capacity field stays in the state and returns with the group
    // type.
    if (!s.isPt()) {
        layout->addWidget(requiredLabel("sinif_kapasitesi", box));
        m_capacity->setParent(box);
        m_capacity->show();
        layout->addWidget(m_capacity);
    } else {
        layout->addWidget(requiredLabel("katilimci", box));
        layout->addWidget(participantField(box));
    }
    // A list's field: its loading row while it loads, nothing while it is empty.
    using Choose = void (TaveloRutinDersHazirlaNotifier::*)(std::optional<QString>);
    // Category, service and room differ only in their data and setter, so the setter comes in as a
    // member pointer, and one function draws all three with the same three cases: loading, empty,
    // filled.
    const auto choice = [this, box, layout](bool loading, const char *loadingKey, bool listed,
                                            const QString &label,
                                            QList<widget::SDropDownModel> items,
                                            const std::optional<QString> &selected,
                                            const char *emptyKey, Choose choose, const char *name) {
        if (loading) {
            layout->addWidget(loadingRow(loadingKey, box));
            return;
        }
        if (!listed)
            return;
        layout->addWidget(fieldLabel(label, box));
        // The callback holds the notifier and not the drop-down or box, because the setter can
        // trigger a rebuild that replaces both.
        auto *drop = dropDown(std::move(items), selected, emptyKey,
                              [state = m_state, choose](std::optional<QString> id) {
                                  (state->*choose)(std::move(id));
                              });
        drop->setObjectName(QLatin1String(name));
        layout->addWidget(drop);
    };
    using N = TaveloRutinDersHazirlaNotifier;
    choice(s.isLoadingKategoriler(), "kategoriler_yukleniyor", !s.kategoriler().isEmpty(),
           keyText("kategori") + QStringLiteral(" *"), s.kategoriDropdownList(),
           s.selectedKategoriId(), "kategori_secin", &N::setSelectedKategoriId, "kategoriSecimi");
    choice(s.isLoadingHizmetler(), "hizmetler_yukleniyor", !s.hizmetler().isEmpty(),
           keyText("hizmet") + QStringLiteral(" *"), s.hizmetDropdownList(), s.selectedHizmetId(),
           "hizmet_secin", &N::setSelectedHizmetId, "hizmetSecimi");
    choice(s.isLoadingOdalar(), "odalar_yukleniyor", !s.odalar().isEmpty(),
           keyText("oda") + QStringLiteral("*"), s.odaDropdownList(), s.selectedOdaId(),
           "oda_secin", &N::setSelectedOdaId, "odaSecimi");
    auto *free = new QCheckBox(keyText("ucretsiz_sinif"), box);
    free->setObjectName(QStringLiteral("ucretsiz_sinif"));
    // Set before the connection below, so drawing the stored value does not call setIsFree and
    // start another change. Swapping the two would make a redraw of a ticked box report itself as
    // user input.
    free->setChecked(s.isFree());
    connect(free, &QCheckBox::toggled, this, [this](bool on) { m_state->setIsFree(on); });
    layout->addWidget(free);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *freeNote = widget::textLabel(keyText("bu_sinif_icin_paket_kontrolu_yapilmasin"), 11,
                                       false, withOpacity(colors.onSurface, 0.6), box);
    freeNote->setContentsMargins(24, 0, 0, 0);
    layout->addWidget(freeNote);
    layout->addWidget(fieldLabel(keyText("seans_notu"), box));
    m_note->setParent(box);
    m_note->show();
    layout->addWidget(m_note);
    return box;
}

// Lays the trainers out as fixed 80 by 85 cards in a strip that scrolls sideways. The strip's
// height of 96 has to stay above the card height, since its vertical scroll bar is off and a
// taller card would be cut.
QWidget *RutinDersOlustur::trainerStrip(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("antrenorSeridi"));
    scroll->setFixedHeight(96);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget(scroll);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const QJsonObject &trainer : m_state->antrenorler()) {
        const QString id = trainer.value(QStringLiteral("objectId")).toString();
        // Compares an optional with a plain id: while no trainer is chosen the comparison is false
        // for each card, even for one whose id is empty.
        const bool chosen = m_state->selectedCoachId() == id;
        QPushButton *card = choiceButton(QString(), chosen, strip, 1);
        card->setObjectName(QStringLiteral("antrenor_") + id);
        card->setFixedSize(80, 85);
        auto *inside = new QVBoxLayout(card);
        inside->setContentsMargins(4, 6, 4, 4);
        inside->setSpacing(2);
        const QString name = trainer.value(QStringLiteral("nameSurname")).toString();
        auto *avatar =
            new widget::SAvatar(trainer.value(QStringLiteral("avatarUrl")).toString(), name,
                                trainer.value(QStringLiteral("isWoman")).toBool(), 36, 36, card);
        // Presses on the picture go through to the card beneath, whose click chooses the trainer.
        // The name label is treated the same way.
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(avatar, 0, Qt::AlignHCenter);
        auto *label =
            widget::textLabel(name, 9, chosen, chosen ? colors.primary : colors.onSurface, card);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        // Room for two wrapped lines plus two pixels: a line spacing of 12 gives 26. Longer names
        // are cut off instead of stretching the card.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(label, 1);
        onTap(card, this, [this, id] { m_state->setSelectedCoachId(id); });
        row->addWidget(card);
    }
    row->addStretch();
    scroll->setWidget(strip);
    return scroll;
}

// Draws the choice between individual and group as two tiles over one boolean. Each compares the
// state with its own value, so exactly one is marked.
QWidget *RutinDersOlustur::typeTiles(QWidget *parent)
{
    auto *tiles = new QWidget(parent);
    auto *row = new QHBoxLayout(tiles);
    row->setContentsMargins(0, 0, 0, 0);
    const auto tile = [this, tiles](const char *key, bool pt) {
        const bool chosen = m_state->isPt() == pt;
        QPushButton *button = choiceButton(
            (chosen ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + keyText(key), chosen, tiles);
        button->setObjectName(QLatin1String(key));
        onTap(button, this, [this, pt] { m_state->setIsPt(pt); });
        return button;
    };
    row->addWidget(tile("bireysel", true), 1);
    row->addWidget(tile("grup", false), 1);
    return tiles;
}

// Shows one of two faces: a picker while no participant is set, or the chosen name with a clear
// button. Switching between them happens through the notifier and the following rebuild, not by
// editing the widgets here.
QWidget *RutinDersOlustur::participantField(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const std::optional<core::ServerRecord> &user = m_state->selectedUser();
    if (!user) {
        auto *face = new QFrame;
        face->setObjectName(QStringLiteral("katilimciSec"));
        face->setCursor(Qt::PointingHandCursor);
        face->setStyleSheet(
            QStringLiteral("QFrame#katilimciSec{border:1px solid %1;border-radius:10px;}")
                .arg(cssColor(withOpacity(colors.outlineOrFallback(), 0.4))));
        auto *row = new QHBoxLayout(face);
        row->addWidget(widget::iconLabel(QStringLiteral("person"), colors.primary, 18, face));
        row->addWidget(new QLabel(QStringLiteral("Katılımcı seçin"), face), 1);
        row->addWidget(
            widget::iconLabel(QStringLiteral("arrow_drop_down"), colors.onSurface, 18, face));
        // The popup opens from the face widget and reports the picked member, which goes straight
        // into the state. The search and the list of members are the popup's affair.
        auto *popup = new usersearch::UserSelectPopup(
            face, [this](const core::ServerRecord &member) { m_state->setSelectedUser(member); },
            QStringLiteral("Bireysel Ders Katılımcısı Seç"), parent);
        popup->setObjectName(QStringLiteral("katilimciPopup"));
        return popup;
    }
    auto *chosen = new QWidget(parent);
    auto *row = new QHBoxLayout(chosen);
    row->setContentsMargins(0, 0, 0, 0);
    const QString name = user->get(QStringLiteral("nameSurname")).toString();
    // Serves as a display in the chosen style; it has no tap action, and a change goes through the
    // clear button. A record without a name gets a general text so the tile is not blank.
    QPushButton *box =
        choiceButton(name.isEmpty() ? QStringLiteral("Seçili Kullanıcı") : name, true, chosen);
    box->setObjectName(QStringLiteral("seciliKatilimci"));
    box->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("person"), colors.primary, 18));
    row->addWidget(box, 1);
    auto *clear = new QToolButton(chosen);
    clear->setObjectName(QStringLiteral("katilimciTemizle"));
    clear->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.error, 18));
    connect(clear, &QToolButton::clicked, this, [this] { m_state->setSelectedUser({}); });
    row->addWidget(clear);
    return chosen;
}

QWidget *RutinDersOlustur::modeTabs(QWidget *parent)
{
    QFrame *box = panel(parent, QStringLiteral("modeTabs"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 4, 4, 4);
    // The index passed here is the contract with rebuild(): 0 must stay the trainer's hours and 1
    // the manual times, or the tabs would open each other's content.
    const auto half = [this, box](const char *key, int index) {
        QPushButton *button = choiceButton(keyText(key), m_state->tabIndex() == index, box);
        button->setObjectName(QLatin1String(key));
        onTap(button, this, [this, index] { m_state->setTabIndex(index); });
        return button;
    };
    row->addWidget(half("personel_saatlerinden_secim", 0), 1);
    row->addWidget(widget::divider(box, widget::DividerLook().vertical().framedLine()));
    row->addWidget(half("saatlerden_secim", 1), 1);
    return box;
}

// Lists the days with a checkbox each, and opens a time and a duration for the ticked ones. The
// warning on top tells the user that times entered here are not checked against anything.
QWidget *RutinDersOlustur::manualMode(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *box = panel(parent, QStringLiteral("manualMode"));
    auto *layout = new QVBoxLayout(box);
    auto *warning = new QFrame(box);
    warning->setObjectName(QStringLiteral("kontrolYok"));
    warning->setStyleSheet(
        QStringLiteral("QFrame#kontrolYok{background:%1;border:1px solid %2;border-radius:8px;}")
            .arg(cssColor(withOpacity(colors.error, 0.08)),
                 cssColor(withOpacity(colors.error, 0.5))));
    auto *warningRow = new QHBoxLayout(warning);
    warningRow->addWidget(widget::iconLabel(QStringLiteral("warning"), colors.error, 18, warning));
    auto *warningText = widget::textLabel(keyText("herhangi_bir_kontrol_yapilmaz"), 12, true,
                                          colors.error, warning);
    warningText->setWordWrap(true);
    warningRow->addWidget(warningText, 1);
    layout->addWidget(warning);
    layout->addWidget(fieldLabel(keyText("gunler"), box));
    for (const HaftaGunu &day : haftaGunleri()) {
        const int dayNo = day.dayNo;
        const bool ticked = m_state->isManuelDaySelected(dayNo);
        auto *row = new QFrame(box);
        row->setObjectName(QStringLiteral("manuelGun_%1").arg(dayNo));
        // The tint is tied to the row's own name, which carries the day number, so it does not
        // spread to the labels and inputs inside the row.
        if (ticked)
            row->setStyleSheet(
                QStringLiteral("QFrame#manuelGun_%1{background:%2;"
                               "border-radius:8px;}")
                    .arg(dayNo)
                    .arg(cssColor(withOpacity(colors.primaryContainerOrPrimary(), 0.35))));
        auto *rowLayout = new QVBoxLayout(row);
        auto *check = new QCheckBox(
            Lang::txt(QStringLiteral("her_gun_adi"),
                      {{QStringLiteral("gun"), Lang::txt(dayKey("saat_gun_", dayNo))}}),
            row);
        check->setObjectName(QStringLiteral("gunSec_%1").arg(dayNo));
        // Must come before the connection: the handler flips the day whatever the new value is, so
        // a signal sent while drawing a ticked day would untick it in the state.
        check->setChecked(ticked);
        QFont font = check->font();
        font.setBold(ticked);
        check->setFont(font);
        connect(check, &QCheckBox::toggled, this,
                [this, dayNo] { m_state->toggleManuelDay(dayNo); });
        rowLayout->addWidget(check);
        if (ticked) {
            auto *values = new QHBoxLayout;
            auto *timeColumn = new QVBoxLayout;
            timeColumn->addWidget(new QLabel(keyText("saat"), row));
            widget::SDateInput::Options options;
            options.type = QStringLiteral("time");
            options.initalizedValue = asMoment(m_state->getDayTime(dayNo));
            // The picker opens at the day's stored time rather than at a default of its own.
            options.pickerStart = options.initalizedValue;
            options.width = 110;
            auto *time = new widget::SDateInput(
                [this, dayNo](QDateTime value) {
                    // Takes hour and minute and drops the date, which asMoment() had filled in
                    // only to carry the time.
                    m_state->setDayTime(dayNo, {value.time().hour(), value.time().minute()});
                },
                options, row);
            time->setObjectName(QStringLiteral("gunSaati_%1").arg(dayNo));
            timeColumn->addWidget(time);
            timeColumn->addStretch();
            values->addLayout(timeColumn);
            auto *durationColumn = new QVBoxLayout;
            durationColumn->addWidget(new QLabel(keyText("sure"), row));
            QList<widget::SDropDownModel> durations;
            // Each duration's id is its minutes as text, and the handler turns it back with
            // toInt(): 45 becomes "45" and then 45 again. Ids must stay plain numbers for that.
            for (const int minutes : manualDurations())
                durations.append({QString::number(minutes),
                                  Lang::txt(QStringLiteral("sure_dakika"),
                                            {{QStringLiteral("dk"), QString::number(minutes)}})});
            // A day without a duration shows the "Seç" entry. A set one is passed as text, in the
            // same form as the entry ids it has to match.
            const std::optional<int> sure = m_state->getDaySure(dayNo);
            widget::SDropDownOptions durationOptions;
            durationOptions.bosEkle = true;
            durationOptions.emptyLabel = QStringLiteral("Seç");
            auto *duration = new widget::SDropDown(
                durations,
                [this, dayNo](std::optional<widget::SDropDownModel> entry) {
                    if (entry)
                        m_state->setDaySure(dayNo, entry->objectId.toInt());
                },
                sure ? QVariant(QString::number(*sure)) : QVariant(), durationOptions, row);
            duration->setObjectName(QStringLiteral("gunSuresi_%1").arg(dayNo));
            durationColumn->addWidget(duration);
            durationColumn->addStretch();
            values->addLayout(durationColumn, 1);
            rowLayout->addLayout(values);
        }
        layout->addWidget(row);
    }
    return box;
}

// Draws the trainer's hours as one column per weekday. Each outcome returns a real widget, an
// empty one when there are no hours, because rebuild() adds the result to its layout without a
// test.
QWidget *RutinDersOlustur::slotMode(QWidget *parent)
{
    if (m_state->isLoadingSaatler())
        return loadingRow("musait_saatler_yukleniyor", parent);
    if (m_state->saatler().isEmpty())
        return new QWidget(parent);
    QFrame *box = panel(parent, QStringLiteral("slotMode"));
    // With the height fixed, a long day scrolls inside its own column and does not stretch the
    // page.
    box->setFixedHeight(400);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 6, 6, 6);
    // Kept in a member so that the next rebuild() can read how far the days were scrolled sideways
    // and restore it.
    m_slotRow = new QScrollArea(box);
    m_slotRow->setObjectName(QStringLiteral("slotGunleri"));
    m_slotRow->setFrameShape(QFrame::NoFrame);
    m_slotRow->setWidgetResizable(true);
    m_slotRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *days = new QWidget(m_slotRow);
    auto *row = new QHBoxLayout(days);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (const HaftaGunu &day : haftaGunleri())
        row->addWidget(dayColumn(day.dayNo, Lang::txt(dayKey("saat_gun_kisa_", day.dayNo)), days));
    row->addStretch();
    m_slotRow->setWidget(days);
    layout->addWidget(m_slotRow);
    return box;
}

// Builds one weekday: a header with counts, the slot cards in a list of their own, and a footer
// that selects or clears the whole day. A day without slots ends early and has no footer.
QWidget *RutinDersOlustur::dayColumn(int dayNo, const QString &shortName, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QList<QJsonObject> daySlots = m_state->getGunSaatleri(dayNo);
    const int chosen = m_state->getSelectedCountForDay(dayNo);
    auto *column = new QFrame(parent);
    column->setObjectName(QStringLiteral("slotGun_%1").arg(dayNo));
    // The width follows the top-level window, which is the dialog when the form sits in one. It is
    // read while building, so a column keeps its width until it is built again.
    const QWidget *top = window();
    column->setFixedWidth(dayColumnWidth(top ? top->width() : width()));
    column->setStyleSheet(QStringLiteral("QFrame#slotGun_%1{border:1px solid %2;"
                                         "border-radius:8px;}")
                              .arg(dayNo)
                              .arg(cssColor(withOpacity(colors.outlineOrFallback(), 0.25))));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *header = new QFrame(column);
    header->setObjectName(QStringLiteral("slotGunBaslik"));
    header->setStyleSheet(QStringLiteral("QFrame#slotGunBaslik{background:%1;border-radius:6px;}")
                              .arg(cssColor(withOpacity(colors.primaryContainerOrPrimary(),
                                                        chosen > 0 ? 0.6 : 0.3))));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(widget::textLabel(shortName, 13, true, colors.primary, header), 0,
                            Qt::AlignHCenter);
    // Counts all slots listed for the day, taken ones included, so the number can be higher than
    // what can still be selected. The count below it covers the chosen ones.
    headerLayout->addWidget(
        widget::textLabel(QString::number(daySlots.size()) + u' ' + keyText("saat"), 10, false,
                          colors.onSurface, header),
        0, Qt::AlignHCenter);
    if (chosen > 0) {
        auto *count = widget::textLabel(QString::number(chosen) + u' ' + keyText("secili"), 10,
                                        true, colors.primary, header);
        count->setObjectName(QStringLiteral("seciliSayisi"));
        headerLayout->addWidget(count, 0, Qt::AlignHCenter);
    }
    layout->addWidget(header);
    // The stretch before and after the icon and text centres them in the column's height.
    if (daySlots.isEmpty()) {
        layout->addStretch();
        layout->addWidget(widget::iconLabel(QStringLiteral("schedule"),
                                            withOpacity(colors.onSurface, 0.4), 24, column),
                          0, Qt::AlignHCenter);
        layout->addWidget(widget::textLabel(keyText("saat_yok"), 11, false,
                                            withOpacity(colors.onSurface, 0.5), column),
                          0, Qt::AlignHCenter);
        layout->addStretch();
        return column;
    }
    auto *list = new QScrollArea(column);
    list->setFrameShape(QFrame::NoFrame);
    list->setWidgetResizable(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cards = new QWidget(list);
    auto *cardLayout = new QVBoxLayout(cards);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(4);
    for (const QJsonObject &slot : daySlots)
        cardLayout->addWidget(slotCard(slot, dayNo, cards));
    cardLayout->addStretch();
    list->setWidget(cards);
    layout->addWidget(list, 1);
    // The footer sits below the scrolling list and not inside it, so both buttons stay reachable
    // in a long day.
    auto *footer = new QHBoxLayout;
    auto *all = dayFooterButton(keyText("tumunu_sec"), colors.primary, column);
    all->setObjectName(QStringLiteral("tumunuSec_%1").arg(dayNo));
    onTap(all, this, [this, dayNo] { m_state->selectAllTimeSlotsForDay(dayNo); });
    auto *none = dayFooterButton(keyText("temizle"), colors.error, column);
    none->setObjectName(QStringLiteral("temizle_%1").arg(dayNo));
    onTap(none, this, [this, dayNo] { m_state->deselectAllTimeSlotsForDay(dayNo); });
    footer->addWidget(all);
    footer->addWidget(none);
    layout->addLayout(footer);
    return column;
}

// Draws one slot in one of three states: taken, chosen or open. Taken is tested first in colour,
// mark and text, so it wins over a selection; such a card gets no tap action and a forbidden
// cursor.
QWidget *RutinDersOlustur::slotCard(const QJsonObject &slot, int dayNo, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool free = slotFree(slot);
    // The selection is looked up by slot id together with the day, the same pair of facts that a
    // tap hands to toggleTimeSlot.
    const bool chosen = m_state->isTimeSlotSelected(slotId(slot), dayNo);
    auto *card = new QPushButton(parent);
    card->setObjectName(QStringLiteral("slot_") + slotId(slot));
    card->setCheckable(true);
    card->setChecked(chosen);
    const QColor tone = free ? colors.primary : colors.error;
    const QColor background = !free    ? withOpacity(colors.error, 0.08)
                              : chosen ? withOpacity(colors.primaryContainerOrPrimary(), 0.55)
                                       : colors.surface;
    // A chosen or taken slot gets its full tone, primary or error, and an open one a faint
    // outline. The width is 2px for chosen and 1px otherwise.
    const QColor border = (chosen || !free) ? tone : withOpacity(colors.outlineOrFallback(), 0.3);
    card->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:%2px solid %3;"
                                       "border-radius:8px;text-align:left;}")
                            .arg(cssColor(background))
                            .arg(chosen ? 2 : 1)
                            .arg(cssColor(border)));
    auto *inside = new QVBoxLayout(card);
    inside->setContentsMargins(6, 4, 6, 4);
    inside->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    auto *mark = new QLabel(!free    ? QStringLiteral("✕")
                            : chosen ? QStringLiteral("✓")
                                     : QString(),
                            card);
    // The fixed size keeps the box in place when it has no sign in it, so the times line up from
    // card to card.
    mark->setFixedSize(14, 14);
    mark->setAlignment(Qt::AlignCenter);
    mark->setStyleSheet(
        QStringLiteral("QLabel{color:white;background:%1;border:1px solid %2;"
                       "border-radius:3px;font-size:10px;}")
            .arg(cssColor((chosen || !free) ? tone : QColor(Qt::transparent)), cssColor(tone)));
    line->addWidget(mark);
    auto *text = new QLabel(slotText(slot), card);
    QFont font = text->font();
    font.setBold(chosen);
    font.setStrikeOut(!free);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color:%1;")
                            .arg(cssColor(!free    ? colors.error
                                          : chosen ? colors.primary
                                                   : colors.onSurface)));
    // Holds the time text in left-to-right order even when the application runs in a right-to-left
    // language, where the parts could otherwise swap sides.
    text->setLayoutDirection(Qt::LeftToRight);
    line->addWidget(text, 1);
    inside->addLayout(line);
    if (!free)
        inside->addWidget(widget::textLabel(keyText("dolu"), 9, true, colors.error, card));
    // Lets presses on the texts reach the card. It covers the labels that exist at this moment, so
    // a label added to the card has to be created above this loop.
    for (QLabel *label : card->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A taken card carries a second line under its time and needs 42 pixels where a free one does
    // with 30.
    card->setMinimumHeight(free ? 30 : 42);
    // The slot is captured by value, since the list it comes from is local to dayColumn() and gone
    // by the time of a tap.
    if (free)
        onTap(card, this, [this, dayNo, slot] { m_state->toggleTimeSlot(dayNo, slot); });
    else
        card->setCursor(Qt::ForbiddenCursor);
    return card;
}

// Shows how many slots are chosen, a button that clears them all once there is at least one, and
// the create button for users with the permission.
QWidget *RutinDersOlustur::bottomBar(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("altCubuk"));
    bar->setStyleSheet(QStringLiteral("QFrame#altCubuk{border-top:1px solid %1;}")
                           .arg(cssColor(withOpacity(colors.outlineOrFallback(), 0.25))));
    auto *row = new QHBoxLayout(bar);
    auto *count = new QVBoxLayout;
    count->addWidget(widget::textLabel(keyText("secilen_saat_sayisi"), 11, false,
                                       withOpacity(colors.onSurface, 0.6), bar));
    const int chosen = m_state->getSelectedSlotsCount();
    auto *number = widget::textLabel(QString::number(chosen) + u' ' + keyText("saat"), 14, true,
                                     colors.primary, bar);
    number->setObjectName(QStringLiteral("seciliSaatSayisi"));
    count->addWidget(number);
    row->addLayout(count);
    row->addStretch();
    if (chosen > 0) {
        auto *clear = new widget::SButton(keyText("tumunu_temizle"),
                                          {.onTab = [this] { m_state->clearAllSelections(); },
                                           .bgColor = colors.error,
                                           .width = 150,
                                           .height = 40});
        clear->setObjectName(QStringLiteral("tumunu_temizle"));
        row->addWidget(clear);
    }
    if (mayCreate()) {
        // The lambda calls the form's create() method. The local button declared below has the
        // same name and hides the method from there on, so the options have to be built before it.
        widget::SButton::Options options{.onTab = [this] { create(); }, .width = 150, .height = 40};
        options.iconData = widget::Icons::add;
        auto *create = new widget::SButton(keyText("olustur"), options);
        create->setObjectName(QStringLiteral("olustur"));
        row->addWidget(create);
    }
    return bar;
}

// Makes the form as a page, without a parent, so the caller takes it over. The branches come from
// the shared branch state; when there is none, the form starts with an empty branch list.
QWidget *createRutinDersOlusturPage()
{
    QList<core::ServerRecord> branches;
    if (widget::BranchNotifier *state = branch::branchNotifier())
        branches = state->tesisler();
    return new RutinDersOlustur(std::move(branches));
}

// Opens the same form in a dialog, with branches supplied by the caller. runCreate() closes that
// dialog with true after a successful save.
QCoro::Task<QVariant> openRutinDersOlusturDialog(QWidget *context,
                                                 QList<core::ServerRecord> branches)
{
    core::DialogOptions options;
    options.title = keyText("yeni_rutin_ders");
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("refresh"), Qt::white, 24);
    // The page scrolls its form itself and keeps its bottom bar in view.
    options.scrollable = false;
    // The builder keeps its own copy of the branches. This function is no coroutine itself and
    // returns the task directly, so its parameter is gone before the dialog has ended.
    return core::Manager::openDialog(
        [branches](core::Context, core::DialogRefresh) { return new RutinDersOlustur(branches); },
        context, options);
}

} // namespace tavelo
