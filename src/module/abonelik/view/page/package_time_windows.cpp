/*
 * Lets the user set weekly entry and exit times through switches over the form state. The
 * constructor builds each control once, and refresh() then only sets values and visibility from
 * the state's `windows`. A click runs the check box's callback, which goes through store(): the
 * flag is written into the state, the section is brought up to date and the listeners are told.
 * Times take another path, as each input works straight on one of the state's text controllers,
 * index 0 for the whole week and 1 to 7 for the days.
 */
#include "module/abonelik/view/page/package_time_windows.h"

#include "core/i18n/lang.h"
#include "module/abonelik/notifier/package_form_state.h"
#include "widget/input/input.h"
#include "widget/input/s_date_input.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace timewindows {

//! The caption-key prefixes of the days, Monday to Sunday.
constexpr std::array<const char16_t *, 7> kDayPrefixes{
    u"pazartesi", u"sali", u"carsamba", u"persembe", u"cuma", u"cumartesi", u"pazar"};

const QColor kWarningRed(0xd3, 0x2f, 0x2f);
const QColor kNoteOrange(0xef, 0x6c, 0x00);

QLabel *lineLabel(const QString &text, int pixelSize, int weight, const QColor &color,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(pixelSize, weight));
    // HexArgb writes the alpha too: kWarningRed becomes #ffd32f2f, a form Qt style sheets read.
    // The transparent background lets whatever is behind the label show through.
    label->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
    label->setWordWrap(true);
    return label;
}

//! The space from a check box's start to its caption, so that lines under the caption line up.
int captionIndent(const widget::SCheckbox *box)
{
    // A box whose size hint is 18 wide gives 18 + 8 = 26.
    return box->box()->sizeHint().width() + 8;
}

//! A time input on one of the form's window texts; the picker writes the chosen "HH:mm" there.
widget::SDateInput *timeInput(widget::TextController *controller)
{
    // The pick reaches the state through `controller`, so the callback has nothing left to do.
    widget::SDateInput *input = widget::Input::DateTimeInput(controller, [](QDateTime) {});
    if (input->lineEdit())
        input->lineEdit()->setMinimumHeight(30);
    return input;
}

} // namespace timewindows

// `state` is held in a QPointer, which turns null if the state is destroyed first; that is why the
// callbacks test m_state at each click.
PackageTimeWindowsSection::PackageTimeWindowsSection(PaketOlusturNotifier *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("packageTimeWindows"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The restriction switch and its warning, always shown.
    m_enable = new widget::SCheckbox(
        [this](bool on) {
            if (m_state)
                store(m_state->windows.enable, on);
        },
        false,
        {.label = Lang::txt(QStringLiteral("bu_pakette_giris_cikis_saatleri_kisitla")),
         .expandLabel = true},
        this);
    m_enable->setObjectName(QStringLiteral("timeWindowsEnable"));
    column->addWidget(m_enable);
    auto *warningRow = new QHBoxLayout;
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->addSpacing(timewindows::captionIndent(m_enable));
    m_warning = timewindows::lineLabel(
        Lang::txt(QStringLiteral("bu_ayar_daha_once_satilan_paketlerede_etki_eder")), 12, 400,
        timewindows::kWarningRed, this);
    warningRow->addWidget(m_warning, 1);
    column->addLayout(warningRow);

    // Under it, while it is on: the whole-week window, then the days.
    m_windows = new QWidget(this);
    m_windows->setObjectName(QStringLiteral("timeWindowsPanel"));
    auto *windows = new QVBoxLayout(m_windows);
    windows->setContentsMargins(0, 8, 0, 0);
    windows->setSpacing(4);
    auto *divider = new QFrame(m_windows);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // A plain HLine frame is drawn in the foreground colour, so `color` is what tints the divider.
    divider->setStyleSheet(QStringLiteral("color:rgba(0,0,0,40);"));
    windows->addWidget(divider);
    windows->addSpacing(4);
    windows->addWidget(buildWeekRow(m_windows));
    windows->addWidget(buildDayRows(m_windows));
    column->addWidget(m_windows);

    // With `this` as the context the connection ends with the section, so the lambda can't run on
    // a deleted object.
    if (m_state)
        connect(m_state, &core::ChangeNotifier::changed, this, [this] { refresh(); });
    // Runs last because it dereferences the week row and all seven day rows. Without this first
    // call the parts would stay open and the switches off until the state's next change.
    refresh();
}

// Defaulted here, where PaketOlusturNotifier is a complete type; the header only forward-declares
// it.
PackageTimeWindowsSection::~PackageTimeWindowsSection() = default;

// Window input 0 belongs to the whole week. Both time inputs are built even while the switch is
// off; refresh() only hides them.
QWidget *PackageTimeWindowsSection::buildWeekRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_week = new widget::SCheckbox(
        [this](bool on) {
            if (m_state)
                store(m_state->windows.allStatus, on);
        },
        false, {.label = Lang::txt(QStringLiteral("tum_hafta_saat_limiti")), .expandLabel = false},
        row);
    m_week->setObjectName(QStringLiteral("timeWindowsWeek"));
    layout->addWidget(m_week);
    m_weekStart = timewindows::timeInput(m_state ? m_state->windowStartInput(0) : nullptr);
    m_weekExpiry = timewindows::timeInput(m_state ? m_state->windowExpiryInput(0) : nullptr);
    m_weekStart->setObjectName(QStringLiteral("timeWindowsWeekStart"));
    m_weekExpiry->setObjectName(QStringLiteral("timeWindowsWeekExpiry"));
    layout->addWidget(m_weekStart);
    layout->addWidget(m_weekExpiry);
    layout->addStretch(1);
    return row;
}

// Puts the seven days in a panel of their own, so that one setVisible on m_days swaps them and the
// notes for the whole-week window.
QWidget *PackageTimeWindowsSection::buildDayRows(QWidget *parent)
{
    m_days = new QWidget(parent);
    m_days->setObjectName(QStringLiteral("timeWindowsDays"));
    auto *column = new QVBoxLayout(m_days);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (int index = 0; index < 7; ++index) {
        // The prefix names a day's captions and objects: index 1 gives `sali`, so the caption key
        // is `sali_saat_limiti` and the check box is called `sali_status`.
        const QString prefix = QString::fromUtf16(timewindows::kDayPrefixes.at(index));
        // A reference, so that the pointers set below land in m_dayRows, where refresh() and day()
        // find them.
        DayRow &day = m_dayRows[index];
        auto *row = new QWidget(m_days);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        // `index` is captured by value because the callback outlives the loop.
        day.status = new widget::SCheckbox(
            [this, index](bool on) {
                if (m_state)
                    store(m_state->windows.days[index].status, on);
            },
            false,
            {.label = Lang::txt(prefix + QStringLiteral("_saat_limiti")), .expandLabel = false},
            row);
        day.status->setObjectName(prefix + QStringLiteral("_status"));
        layout->addWidget(day.status);
        // The text inputs run one ahead of the switches, as 0 is the whole week: Wednesday has
        // windows.days[2] but window inputs 3.
        day.start =
            timewindows::timeInput(m_state ? m_state->windowStartInput(index + 1) : nullptr);
        day.expiry =
            timewindows::timeInput(m_state ? m_state->windowExpiryInput(index + 1) : nullptr);
        day.start->setObjectName(prefix + QStringLiteral("_start"));
        day.expiry->setObjectName(prefix + QStringLiteral("_expiry"));
        layout->addWidget(day.start);
        layout->addWidget(day.expiry);
        layout->addStretch(1);
        column->addWidget(row);

        // The late-exit switch stands in, under its day.
        day.lateExitRow = new QWidget(m_days);
        auto *lateExit = new QHBoxLayout(day.lateExitRow);
        lateExit->setContentsMargins(0, 0, 0, 0);
        // Steps in as far as the day's caption and 8 more, so a caption indent of 26 becomes 34
        // pixels of spacing before the late-exit box.
        lateExit->addSpacing(timewindows::captionIndent(day.status) + 8);
        day.cikisEngel = new widget::SCheckbox(
            [this, index](bool on) {
                if (m_state)
                    store(m_state->windows.days[index].cikisEngel, on);
            },
            false,
            {.label = Lang::txt(prefix + QStringLiteral("_gec_cikis_engelle")),
             .expandLabel = true},
            day.lateExitRow);
        day.cikisEngel->setObjectName(prefix + QStringLiteral("_cikisEngel"));
        lateExit->addWidget(day.cikisEngel, 1);
        column->addWidget(day.lateExitRow);
    }
    column->addSpacing(8);
    // Both notes are children of m_days, so they vanish with the days while the whole-week window
    // is on.
    m_unselectedNote =
        timewindows::lineLabel(Lang::txt(QStringLiteral("secili_olmayan_gunler_gecis_vermez")), 13,
                               700, timewindows::kNoteOrange, m_days);
    m_lateExitNote = timewindows::lineLabel(Lang::txt(QStringLiteral("gec_cikis_engel_mesas")), 13,
                                            400, timewindows::kNoteOrange, m_days);
    column->addWidget(m_unselectedNote);
    column->addWidget(m_lateExitNote);
    return m_days;
}

// `flag` must be a member of m_state->windows, since refresh() reads the new value back from
// there, and m_state must not be null, which the callbacks check. The flag is written first;
// refreshing or notifying earlier would show the old value.
void PackageTimeWindowsSection::store(bool &flag, bool on)
{
    flag = on;
    refresh();
    m_state->notifyListeners();
}

void PackageTimeWindowsSection::refresh()
{
    if (!m_state)
        return;
    const WindowSwitches &windows = m_state->windows;
    m_enable->setValue(windows.enable);
    m_windows->setVisible(windows.enable);
    m_week->setValue(windows.allStatus);
    m_weekStart->setVisible(windows.allStatus);
    m_weekExpiry->setVisible(windows.allStatus);
    m_days->setVisible(!windows.allStatus);
    for (int index = 0; index < 7; ++index) {
        const DayWindowSwitches &switches = windows.days.at(index);
        const DayRow &day = m_dayRows.at(index);
        day.status->setValue(switches.status);
        day.start->setVisible(switches.status);
        day.expiry->setVisible(switches.status);
        day.lateExitRow->setVisible(switches.status);
        day.cikisEngel->setValue(switches.cikisEngel);
    }
}

} // namespace abonelik
