#pragma once

// The three pages of the package detail page that change one value of a member package: the
// sessions left ("creditCount"), the opening price ("price") and the note ("description").
// They work alike, so `PackageValueSub` holds what they share: the input is prefilled with the
// stored value at every fetch; while the typed value differs a summary of the change follows it;
// "guncelle" checks the typed value, asks where the page wants it, sends the value once and
// reports the reloaded record. Each page says only how it reads, shows, checks and sends its value.
//
// The input widget lives as long as the page; only the summary and the note are rebuilt while
// the user types.

#include "core/money/money.h"
#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace core {
struct RestResult;
}
namespace widget {
class STextInput;
class SButtonGrandient;
class TextController;
} // namespace widget

namespace abonelik {

//! The frame of a single-value page: sections, summary, action bar and the save flow.
class PackageValueSub : public PackageSubPage
{
    Q_OBJECT
public:
    ~PackageValueSub() override;

    //! The input the new value is typed in.
    widget::STextInput *valueInput() const { return m_input; }
    //! The text the input shows and edits.
    widget::TextController *valueText() const { return m_text; }
    //! The "guncelle" button.
    widget::SButtonGrandient *saveButton() const { return m_button; }
    //! The typed value differs from the stored one (the summary is shown).
    bool isChanged() const;
    //! What a tap on "guncelle" does: starts a save, nothing while one is asked for or sent.
    void requestSave();

protected:
    PackageValueSub(QString userPackId, OnChanged onChanged, QWidget *parent);

    //! Builds the screen; the page's constructor calls it once its input is made.
    void buildPage(widget::STextInput *input);

    //! The sections above the summary; the input sits in one of them.
    virtual QList<QWidget *> valueSections() = 0;
    //! Reads the stored value from `record()` and shows it (figures, prefilled input).
    virtual void showStoredValue() = 0;
    //! The typed value differs from the stored one and may be shown as a change.
    virtual bool typedChanged() const = 0;
    //! The summary of the change while `typedChanged()`.
    virtual QList<QWidget *> summaryParts() const = 0;
    //! Follows the typed text besides the summary (a refusal shown beside the input).
    virtual void typedTextChanged() {}
    //! The typed text is refused and says so beside the input (no "no change" note then).
    virtual bool refusalShownAtInput() const { return false; }
    //! Why the typed value is not sent (translated); empty when it may be.
    virtual QString refusal() const = 0;
    //! The title and text of the question asked before sending; none to send without asking.
    struct Question
    {
        QString title;
        QString description;
    };
    virtual std::optional<Question> question() const = 0;
    //! What is sent, as text (a change of it makes a new booking).
    virtual QString sentValue() const = 0;
    //! The call that sends the typed value; it holds copies of what it sends, not the page.
    using Sender = std::function<QCoro::Task<core::RestResult>(AbonelikApi &)>;
    virtual Sender sender() const = 0;
    virtual QString successKey() const = 0;
    //! The server took the sent value but the reload failed: it is now the stored value.
    virtual void keepSentValue(const QString &sent) = 0;

    //! The text typed now.
    QString typedText() const;
    //! Shows the stored value in the input (the summary then goes away).
    void prefill(const QString &text);

private:
    void recordFetched() final;
    void syncScreen();
    void rebuildSummary();
    QCoro::Task<> save();

    widget::STextInput *m_input = nullptr;
    widget::TextController *m_text = nullptr;
    widget::SButtonGrandient *m_button = nullptr;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_notFound = nullptr;
    QWidget *m_summarySection = nullptr;
    QWidget *m_summaryBody = nullptr;
    QWidget *m_actionHolder = nullptr;
    QWidget *m_actionBar = nullptr;
    //! The note shown in the action bar now ("" for none).
    QString m_shownNote;
    //! A confirmation is open: a further tap waits for it.
    bool m_asking = false;
    int m_recordsShown = 0;
};

//! Page key "seans_adedi": the sessions left of a session package.
class PaketSeansAdediSub : public PackageValueSub
{
    Q_OBJECT
public:
    PaketSeansAdediSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);

    qint64 currentCount() const { return m_current; }
    //! The count typed now: the stored one while the text is blank or not a whole number.
    qint64 typedCount() const;

protected:
    QList<QWidget *> valueSections() override;
    void showStoredValue() override;
    bool typedChanged() const override;
    QList<QWidget *> summaryParts() const override;
    QString refusal() const override;
    std::optional<Question> question() const override;
    QString sentValue() const override;
    Sender sender() const override;
    QString successKey() const override;
    void keepSentValue(const QString &sent) override;

private:
    void showFigures();

    qint64 m_start = 0;
    qint64 m_current = 0;
    QLabel *m_startFigure = nullptr;
    QLabel *m_usedFigure = nullptr;
    QLabel *m_currentFigure = nullptr;
};

//! Page key "paket_price": the opening price. A blank, unreadable or negative price is refused
//! with its reason beside the input; 0 is a price.
class PaketFiyatSub : public PackageValueSub
{
    Q_OBJECT
public:
    PaketFiyatSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);

    core::Money currentPrice() const { return m_current; }
    //! The price typed now; none while the text is refused.
    std::optional<core::Money> typedPrice() const;

protected:
    QList<QWidget *> valueSections() override;
    void showStoredValue() override;
    bool typedChanged() const override;
    QList<QWidget *> summaryParts() const override;
    void typedTextChanged() override;
    bool refusalShownAtInput() const override;
    QString refusal() const override;
    std::optional<Question> question() const override;
    QString sentValue() const override;
    Sender sender() const override;
    QString successKey() const override;
    void keepSentValue(const QString &sent) override;

private:
    core::Money m_current;
    QLabel *m_currentBox = nullptr;
    QLabel *m_inputRefusal = nullptr;
};

//! Page key "paket_description": the package's note, sent exactly as typed, without a question.
class PaketAciklamaSub : public PackageValueSub
{
    Q_OBJECT
public:
    PaketAciklamaSub(QString userPackId, OnChanged onChanged, QWidget *parent = nullptr);

    QString currentDescription() const { return m_current; }

protected:
    QList<QWidget *> valueSections() override;
    void showStoredValue() override;
    bool typedChanged() const override;
    QList<QWidget *> summaryParts() const override;
    QString refusal() const override;
    std::optional<Question> question() const override;
    QString sentValue() const override;
    Sender sender() const override;
    QString successKey() const override;
    void keepSentValue(const QString &sent) override;

private:
    QString m_current;
};

} // namespace abonelik
