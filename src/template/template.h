#pragma once

#include "core/money/money.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QMargins>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

class QWidget;

namespace tmpl {

//! Thrown when a date from the server is not an ISO-8601 date-time; the caller decides what to
//! show instead.
class DateFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! Column counts of a block for the width classes other than "md"; absent ones fall back.
struct ResponsiveSpans
{
    std::optional<int> sm = {};
    std::optional<int> lg = {};
    std::optional<int> xl = {};
};

//! How `toMoney` writes an amount.
struct MoneyFormat
{
    std::optional<int> decimalDigits; //!< fraction digits; absent: 2 for display, 6 otherwise
    bool isForDisplay = true;
};

//! Which side of a member's account a balance stands on.
enum class BalanceSide {
    Settled, //!< nothing owed either way
    Debt,    //!< the member owes the club: below zero
    Credit,  //!< the club owes the member: above zero
};

//! A member's account balance as every page shows it.
struct BalanceFigure
{
    BalanceSide side = BalanceSide::Settled;
    QString text; //!< the money text, then the currency sign: "-350,00₺", "120,00₺", "0,00₺"

    //! `text` kept left to right inside a right-to-left line, so the sign stays in front.
    QString isolatedText() const;
};

//! How a picture fills its box.
enum class ImageFit { Fill, Contain, Cover, FitWidth, FitHeight, None, ScaleDown };

//! Options of `urlImageWidget`.
struct UrlImageOptions
{
    ImageFit fit = ImageFit::Fill;
    std::optional<int> height;
    QString key; //!< empty: a new element on every call, answered from the cache
    std::optional<bool> thumb;
    std::optional<int> width;
};

//! The formatting and layout functions that every page calls: width classes, money, dates,
//! phone numbers, stored-file addresses and the shared colours and paddings.
class Template
{
public:
    // Shared colours, created on first use.
    static const QColor &colorOrange();
    static const QColor &colorGreen();
    static const QColor &colorRed();
    static const QColor &colorPurple();
    static const QColor &colorPastelBlue();
    static const QColor &mColorContentButtonBg();
    static const QColor &mColorContentH();

    //! Padding of the content area; the main shell rewrites it for the window class.
    static inline QMargins mContentPadding{15, 0, 0, 0};
    //! Padding of a page section; the main shell rewrites it for the window class.
    static inline QMargins divPadding{15, 0, 15, 0};
    //! Sets both paddings for a window class: none and horizontal 5 for "xs", the defaults else.
    static void setPaddingsForWidthClass(const QString &widthClass);

    // Responsive layout. `context` is any widget of the window whose width counts.
    //! The class of a logical width: "xs" < 576 ≤ "sm" < 768 ≤ "md" < 992 ≤ "lg" < 1200 ≤ "xl".
    static QString widthClass(qreal width);
    //! The logical width of the window that holds `context` (0 without a context).
    static qreal windowWidth(const QWidget *context);
    //! True when the window's class is exactly `name`.
    static bool isResponsiveSize(const QWidget *context, const QString &name);
    static bool isResponsiveSize(qreal width, const QString &name);
    //! True for "xs", "sm" and "md".
    static bool isMobileView(const QWidget *context);
    static bool isMobileView(qreal width);
    //! The width of a block spanning `md` (or the class's own count) of 12 columns.
    static qreal getResponsiveWidth(const QWidget *context, int md,
                                    const ResponsiveSpans &spans = {});
    static qreal getResponsiveWidth(qreal width, int md, const ResponsiveSpans &spans = {});

    // Money.
    //! The "tr_TR" display text of a number, a numeric text or nothing; "0,00" when unreadable.
    static QString toMoney(const QVariant &value, const MoneyFormat &format = {});
    static QString toMoney(const QJsonValue &value, const MoneyFormat &format = {});
    static QString toMoney(double value, const MoneyFormat &format = {});
    static QString toMoney(core::Money value, const MoneyFormat &format = {});
    //! A figure (a count, a credit, a share) as the client writes numbers in every language: the
    //! money form's grouping and decimal comma with every given decimal and no trailing zeros
    //! ("1.200", "12,5", "0"), Western digits.
    static QString toNumber(double value);
    static QString toNumber(qint64 value);
    static QString toNumber(int value) { return toNumber(qint64(value)); }
    //! A server number, or a text that reads as one ("7.50"), in that form; another text as it
    //! came; anything else (none, a flag) empty.
    static QString toNumber(const QJsonValue &value);
    //! A rate or share as the active language writes it: the figure in the money form with
    //! every given decimal and no trailing zeros, the percent sign where the language's
    //! "oran_metni" puts it: in front in Turkish ("%12,5"), behind it elsewhere ("12,5%"). A value
    //! that is no number counts as 0.
    static QString toRate(double value);
    static QString toRate(const QJsonValue &value);
    //! The amount of a display text ("1.234,56"): 0 for a blank text, none when unreadable.
    static std::optional<double> fromMoney(const QString &text);
    //! The balance with the opposite sign; zero stays a positive zero.
    static double toBakiye(double value);
    static core::Money toBakiye(core::Money value);
    //! The one rule for showing a member's account balance. `balance` is the account's side, a
    //! debt negative and a credit positive (as the statement and the profile carry it); a
    //! figure that counts a debt positive (the member search's "balance") goes through
    //! `toBakiye` first. `symbol` follows the money text directly.
    static BalanceFigure memberBalance(core::Money balance, const QString &symbol = {});
    //! `memberBalance` of a server number or numeric text; an unreadable value counts as 0.
    static BalanceFigure memberBalance(const QJsonValue &balance, const QString &symbol = {});
    static BalanceFigure memberBalance(const core::DecimalAmount &balance,
                                       const QString &symbol = {});
    //! The colour of a balance: a debt red, a credit green, settled `normal`; red and green are
    //! the theme's and are made legible on `background` (light or dark).
    static QColor balanceColor(BalanceSide side, const QColor &normal, const QColor &background);

    // Dates. Every date-time returned is in local time.
    //! A date-time, an ISO-8601 text or a server date record {"iso": ...}; none for nothing.
    //! Throws DateFormatError for a text that is not ISO-8601 or a value of another kind.
    static std::optional<QDateTime> toDate(const QVariant &value);
    static std::optional<QDateTime> toDate(const QJsonValue &value);
    //! An ISO-8601 text as local date-time; none for none. Throws DateFormatError.
    static std::optional<QDateTime> date(const std::optional<QString> &text);
    //! The date and time a text in the server's own form carries ("2024-02-29T12:00:00.000",
    //! milliseconds optional, "Z" for UTC; blanks around it allowed), read without making a
    //! date-time: one in local time looks the time zone up on every making, which lists of
    //! thousands of records pay for. None for any other form; `toDate` reads those.
    struct ServerClock
    {
        QDate date;
        QTime time;
        bool utc = false;
    };
    static std::optional<ServerClock> serverClock(QStringView text);
    //! `text` with the figures a locale wrote in its own digits (Arabic-Indic, Persian) in the
    //! Western digits and the Turkish separators the money and date fields write in every
    //! language, so that one screen shows one digit style; other characters are kept.
    static QString latinFigures(QString text);
    //! `toDate` of the value formatted with `pattern` in the default locale (its month and day
    //! names, `latinFigures` digits); empty for none.
    static QString getDate(const QVariant &value, const QString &pattern);
    static QString getDate(const QJsonValue &value, const QString &pattern);
    //! `getDate` of a text in the server's form in UTC ("Z") or at a fixed offset ("+03:00")
    //! under a pattern of numeric fields only ("dd-MM-yyyy HH:mm"), without the general
    //! formatter; none for any other text or pattern.
    static std::optional<QString> quickServerDate(const QString &text, const QString &pattern);
    //! The same instant in local time.
    static QDateTime local(const QDateTime &dateTime);
    //! Whole days from `from` to `to`, truncated toward zero.
    static qint64 betweenTwoDay(const QDateTime &from, const QDateTime &to);
    //! Whole minutes from `from` to `to`, truncated toward zero.
    static qint64 betweenTwoDateMinute(const QDateTime &from, const QDateTime &to);
    //! Age in whole years today.
    static int calculateAge(const QDateTime &birthDate);
    //! Age in whole years on `today`; before the birthday of this year it is one less.
    static int calculateAge(const QDateTime &birthDate, const QDate &today);
    //! A new time-based (version 1) UUID with a random node, never the network card's address.
    static QString getUUID();

    // Phone numbers.
    //! "+90 532 123 45 67" for a Turkish number; a foreign "+CC" number or one with more than
    //! ten national digits is shown as given.
    static QString toPhone(const QVariant &value);
    static QString toPhone(const QJsonValue &value);
    //! Repairs numbers stored with "+95" in place of "+905".
    static QString gsmFix(const QString &text);
    //! A phone number as a text shows it: inside a left-to-right isolate (U+2066 … U+2069), so
    //! that it reads "+90 532 …" in a right-to-left text too, where its neutral signs would
    //! otherwise move ("905321112233+"). Every phone that a label, cell or delegate shows goes
    //! through here; copies and links take the number itself. Empty stays empty.
    static QString phoneInText(const QString &number);

    // Stored files and images.
    static bool fileIsSecret(const QString &path);
    static bool fileIsPrivate(const QString &path);
    //! The address a stored file loads from; protected relative paths carry "?token=".
    static QString imageUrl(const QString &path, std::optional<bool> thumb = {});
    //! The address without its session token: the key for image caches and the form to log.
    static QString imageCacheKey(const QString &address);
    //! False for protected files, which may be kept in memory but never written to disk.
    static bool imageMayBeCachedOnDisk(const QString &address);
    //! An image view of a stored file, or `placeholder` when there is no address or it fails.
    //! Built by the widget library next to its cached image element.
    static QWidget *urlImageWidget(QWidget *placeholder, const QString &path,
                                   const UrlImageOptions &options = {});
    //! The opaque colour of "#rrggbb"; an invalid colour for any other text.
    static QColor getHexColor(const QString &text);
};

} // namespace tmpl
