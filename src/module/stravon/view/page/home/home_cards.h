#pragma once

// The pieces both home pages are made of: the titled cards of today's birthdays and ending
// memberships with their rows, the account card, the counter tile, the dialogs behind the
// counters, the failure card of the figures and the switch between the two home pages.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace stravon {

class StravonHomeNotifier;

namespace home {

//! A member's age in whole years on `today`: the years between, one less while today's month
//! and day come before the birthday's (no leap-year adjustment: 29 February counts as after
//! 28 February). None when `birthday` is not a readable date.
std::optional<int> memberAge(const QJsonValue &birthday, const QDate &today);

//! The kinds of today's lists.
enum class TodayList { birthdays, endings };

//! A card heading: the icon, the translated title in bold, and a thin line under it.
QWidget *cardHeading(const QString &icon, const QString &titleKey, QWidget *parent = nullptr);

//! The rows of one list ("uname" in bold, "branchName" small and the age pill, or "packName"
//! and "branchName"), thin lines between them; `emptyKey`'s text when there is none. A tap
//! opens the member's profile titled with the name (the record's id for a birthday, its
//! "userId" for an ending membership).
QWidget *todayRows(const QList<core::ServerRecord> &records, TodayList kind,
                   const QString &emptyKey, const QDate &today, QWidget *parent = nullptr);

//! The birthdays card of the classic page.
QWidget *birthdaysCard(const StravonHomeNotifier &notifier, QWidget *parent = nullptr);
//! The ending-memberships card of the classic page.
QWidget *endingCard(const StravonHomeNotifier &notifier, QWidget *parent = nullptr);

//! The account card: club name and number, the signed-in user's name and user name, then
//! `html` (the dashboard's account text) when given.
QWidget *accountCard(const std::optional<QString> &html, QWidget *parent = nullptr);

//! Where the figures would stand when their load failed: the failure and "tekrar_dene", which
//! loads them again.
QWidget *figuresFailureCard(StravonHomeNotifier &notifier, QWidget *parent = nullptr);

//! The dashboard's account text: short HTML with its links underlined in dark blue and "b"
//! in bold, no margin. Nothing is loaded for it (no pictures, local or remote), and a link is
//! handed to the URL launcher, which opens http and https only.
class AccountHtmlView final : public QTextBrowser
{
    Q_OBJECT
public:
    explicit AccountHtmlView(const QString &html, QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    //! The heights measured, by width, for the document revision and font they were measured
    //! at: a layout asks for a handful of widths many times over, in turns (one remembered
    //! width missed 21 of 31 questions while the home page started). A width other than the
    //! view's own is laid out in one copy of the text, made once per revision and font.
    mutable QHash<int, int> m_measured;
    mutable std::unique_ptr<QTextDocument> m_measure;
    mutable int m_measuredRevision = -1;
    mutable QFont m_measuredFont;
};

//! A counter tile: a round badge with the icon, the label on one line, the count in a bordered
//! pill at the end, all on a rounded surface in the accent colour. A tap anywhere runs the action.
class StatCounter final : public QWidget
{
    Q_OBJECT
public:
    StatCounter(const QString &icon, const QString &label, int count, const QColor &accent,
                std::function<void()> onTap, QWidget *parent = nullptr);

    int count() const { return m_count; }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QSize sizeHint() const override;

private:
    QString m_icon;
    QString m_label;
    int m_count;
    QColor m_accent;
    std::function<void()> m_onTap;
};

//! The dialog of one of today's lists, opened by a counter.
QCoro::Task<> openTodayDialog(QPointer<QWidget> context, QList<core::ServerRecord> records,
                              TodayList kind);

//! Stores the home page choice on the server behind the loader dialog, then starts the program
//! again at its first screen, which reads the stored choice with the session (a refused change
//! brings the same page back).
QCoro::Task<> switchHomePage(QPointer<QWidget> context, bool oldHomePage);

//! The full-width text button of the switch.
QWidget *switchButton(const QString &icon, const QString &titleKey, bool oldHomePage,
                      QWidget *parent = nullptr);

} // namespace home
} // namespace stravon
