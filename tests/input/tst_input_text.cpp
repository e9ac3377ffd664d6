// Typed input: the decimal entry rule, the Turkish upper-case filter, the birthday field and the
// text fields and factory builders, all driven by real key presses on the real widgets.
#include "../support/language_scope.h"
#include "../support/log_capture.h"
#include "../widget/theme_fixture.h"
#include "core/i18n/lang.h"
#include "widget/input/input.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/model/shared_models.h"
#include "widget/model/text_controller.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace widget;

namespace {

// Runs a task to its end in the background and keeps its result for QTRY checks.
template <typename T> struct Pending
{
    // Stays empty until the task ends. When T is itself an optional, the outer level tells that
    // the task finished and the inner one whether it gave an answer.
    std::optional<T> value;
    // Set after value, so a test that sees true here can read value without a further check.
    bool done = false;
};

// The shared pointer is taken by value and so lives in the coroutine's frame. If a failed check
// leaves the test early while the task is still waiting, the result still has somewhere to go. A
// reference to a local of the test would dangle then.
template <typename T> QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<Pending<T>> into)
{
    into->value = co_await std::move(task);
    into->done = true;
}

// Types text key by key; QTest::keyClicks knows only ASCII, so other letters go as key events
// that carry their text, as a Turkish keyboard sends them.
void typeText(QWidget *widget, const QString &text)
{
    // Walks UTF-16 units, which fits the Turkish letters because each of them is a single unit. A
    // character made of a surrogate pair would arrive as two separate key events.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Builds a record of class Paket with just the two fields the drop-down test needs: objectId, read
// back to tell which record was picked, and name, the field whose text the box shows.
core::ServerRecord record(const QString &id, const QString &name)
{
    return core::ServerRecord(QStringLiteral("Paket"), QJsonObject{{QStringLiteral("objectId"), id},
                                                                   {QStringLiteral("name"), name}});
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for its
// namesake. Fields built on the stack name the window as parent but die at the end of the test
// body, before cleanup() destroys the window, so nothing is deleted twice.
class TestInputText : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and again before every data row, so no row sees widgets or focus left
    // by the one before.
    void init() { m_ui.emplace(); }
    void cleanup() { m_ui.reset(); }

    // Every row is typed key by key into a money field, then into a number field; the field
    // must show exactly what the rule keeps.
    void decimalEntry_data()
    {
        // Qt Test turns a plain char literal streamed into a row into a QString, so the rows below
        // match these column types. A column of another type would need a value of exactly that
        // type.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma decimal") << "12,5"
                                       << "12,5";
        QTest::newRow("dot decimal") << "12.5"
                                     << "12.5";
        // Each key is judged against the text so far: 12,5 is accepted, and the second comma would
        // give 12,5, with two separators, so that one key is undone and the rest stays.
        QTest::newRow("second comma undone") << "12,5,"
                                             << "12,5";
        QTest::newRow("dot after comma undone") << "12,5."
                                                << "12,5";
        // The dot comes first and becomes the decimal separator. 2, 3 and 4 follow it, the comma
        // is undone because a separator is already there, and 5 and 6 are appended, which leaves
        // 1.23456.
        QTest::newRow("grouping refused") << "1.234,56"
                                          << "1.23456";
        QTest::newRow("second dot undone") << "1.2.3"
                                           << "1.23";
        QTest::newRow("decimals not limited") << "12,345"
                                              << "12,345";
        QTest::newRow("minus alone") << "-"
                                     << "-";
        // Half-finished entries such as this one have to pass, since a rule that accepted complete
        // numbers alone would block the way to -,5.
        QTest::newRow("minus then separator") << "-,"
                                              << "-,";
        QTest::newRow("minus separator digit") << "-,5"
                                               << "-,5";
        QTest::newRow("minus after digit undone") << "5-"
                                                  << "5";
        // The second minus is undone when it is typed, so the 5 lands behind a single minus.
        // Pasting both signs at once ends differently, as the paste test shows.
        QTest::newRow("double minus undone") << "--5"
                                             << "-5";
        QTest::newRow("separator first") << ".5"
                                         << ".5";
        QTest::newRow("digit then separator") << "7,"
                                              << "7,";
        // Characters that can't be part of a number are dropped one at a time: 1 stays, a and the
        // blank go, 2 stays, b goes.
        QTest::newRow("letters and blanks dropped") << "1a 2b"
                                                    << "12";
        QTest::newRow("plus and grouping blank dropped") << "+1 000"
                                                         << "1000";
        QTest::newRow("only letters") << "abc"
                                      << "";
    }
    void decimalEntry()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        // Both modes must follow one rule, so the same keys and the same expected text serve for
        // money and then for number, each with a new controller and field.
        for (const bool money : {true, false}) {
            TextController controller;
            QStringList changes;
            // Declared after the controller and the change list, so it is destroyed before them;
            // the callback holds changes by reference.
            STextInput field(&controller,
                             {.numberInput = !money,
                              .moneyInput = money,
                              .onChange = [&](const QString &text) { changes << text; }},
                             m_ui->window());
            field.show();
            QTest::keyClicks(field.lineEdit(), keys);
            QCOMPARE(field.lineEdit()->text(), shown);
            // The controller must hold the filtered text as well, or readers of the controller
            // would get characters the user never sees.
            QCOMPARE(controller.text(), shown);
            QCOMPARE(field.keyboardType(), Qt::ImhFormattedNumbersOnly);
            // For a row that ends empty, such as abc, there may have been no change at all, and
            // last() must not be called on an empty list.
            if (!shown.isEmpty())
                QCOMPARE(changes.last(), shown);
        }
    }

    void undoneEditKeepsCaret()
    {
        TextController controller;
        STextInput field(&controller, {.moneyInput = true}, m_ui->window());
        field.show();
        QTest::keyClicks(field.lineEdit(), QStringLiteral("125"));
        QTest::keyClick(field.lineEdit(), Qt::Key_Left);
        // After 125 the caret stands at 3, and one step left puts it between 2 and 5, so the next
        // keys edit the middle of the text.
        QCOMPARE(field.lineEdit()->cursorPosition(), 2);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("-"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("125"));
        // Undoing the minus must put back the caret too. If it jumped to the end, the comma typed
        // next would give 125, and not 12,5.
        QCOMPARE(field.lineEdit()->cursorPosition(), 2);
        QTest::keyClicks(field.lineEdit(), QStringLiteral(","));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("12,5"));
        // An accepted character moves the caret on by one, from 2 to 3, just behind the new comma.
        QCOMPARE(field.lineEdit()->cursorPosition(), 3);
        // A minus at the very start is a sign and is kept.
        QTest::keyClick(field.lineEdit(), Qt::Key_Home);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("-"));
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("-12,5"));
    }

    void pasteGoesThroughTheSameRule_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        // The paste is judged as one edit. It would give --5, which the rule refuses, so the whole
        // paste is undone, while typing the same signs would have kept one minus.
        QTest::newRow("two minus signs before a digit") << "5"
                                                        << "--"
                                                        << "5";
        // Letters are filtered out before the number is judged: 1a2,b5 becomes 12,5, which is
        // acceptable, so the paste goes in.
        QTest::newRow("letters dropped from paste") << ""
                                                    << "1a2,b5"
                                                    << "12,5";
        // Typed key by key this amount ends as 1.23456. Pasted, the text has both a dot and a
        // comma in one edit, so nothing of it is kept and the field stays empty.
        QTest::newRow("grouped amount refused") << ""
                                                << "1.234,56"
                                                << "";
    }
    void pasteGoesThroughTheSameRule()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        TextController controller;
        STextInput field(&controller, {.numberInput = true}, m_ui->window());
        field.show();
        QTest::keyClicks(field.lineEdit(), before);
        // Moves the caret before the existing text, so that the pasted signs land in front of the
        // 5.
        QTest::keyClick(field.lineEdit(), Qt::Key_Home);
        QGuiApplication::clipboard()->setText(pasted);
        // Pasting by shortcut sends the text through the widget's own editing path, as a user
        // would, and not through a setter that might bypass the filters.
        QTest::keyClick(field.lineEdit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.lineEdit()->text(), shown);
    }

    void callerFormattersAgainstModes()
    {
        // Money mode ignores the caller's filters: letters are still dropped, not upper-cased.
        TextController moneyText;
        STextInput money(&moneyText,
                         {.moneyInput = true,
                          .inputFormatters = {new UpperCaseTextFormatter},
                          .keyboardType = Qt::ImhNone},
                         m_ui->window());
        money.show();
        QTest::keyClicks(money.lineEdit(), QStringLiteral("i1,5"));
        QCOMPARE(money.lineEdit()->text(), QStringLiteral("1,5"));
        // The caller asked for ImhNone, but money mode keeps its own numeric keyboard as well as
        // its own filter.
        QCOMPARE(money.keyboardType(), Qt::ImhFormattedNumbersOnly);

        // Number mode steps aside for the caller's filters and keyboard.
        TextController numberText;
        STextInput number(&numberText,
                          {.numberInput = true,
                           .inputFormatters = {new UpperCaseTextFormatter},
                           .keyboardType = Qt::ImhPreferUppercase},
                          m_ui->window());
        number.show();
        QTest::keyClicks(number.lineEdit(), QStringLiteral("i1,5,"));
        // The letter is kept and upper-cased, and the second comma stays, which proves that the
        // decimal rule is switched off entirely and not merely combined with the caller's filter.
        QCOMPARE(number.lineEdit()->text(), QStringLiteral("İ1,5,"));
        QCOMPARE(number.keyboardType(), Qt::ImhPreferUppercase);
    }

    void turkishUpperCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("words") << QStringLiteral("istanbul ılıca")
                               << QStringLiteral("İSTANBUL ILICA");
        QTest::newRow("dotted i") << QStringLiteral("i") << QStringLiteral("İ");
        QTest::newRow("dotless i") << QStringLiteral("ı") << QStringLiteral("I");
        QTest::newRow("other letters")
            << QStringLiteral("çağrı öğüş") << QStringLiteral("ÇAĞRI ÖĞÜŞ");
    }
    void turkishUpperCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TextController controller;
        STextInput field(&controller, {.inputFormatters = {new UpperCaseTextFormatter}},
                         m_ui->window());
        field.show();
        // QTest::keyClicks would not do here, because the rows hold letters such as ı and ğ.
        typeText(field.lineEdit(), typed);
        QCOMPARE(field.lineEdit()->text(), shown);
        // The filter rewrites the text after each key, so the caret has to end up behind the last
        // letter. Otherwise the next key would be inserted in the wrong place.
        QCOMPARE(field.lineEdit()->cursorPosition(), shown.size());
        // Formatting an empty string must work and give an empty one. QString comparison treats
        // null and empty as equal, so either passes.
        QCOMPARE(UpperCaseTextFormatter::format(QString()), QString());
    }

    // A field's hint is a catalogue key, but a figure ("0" under a day count, "1440" under a
    // duration) has no translation: it shows as given and is never looked up as a key.
    void hintsOfFigures_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("minutes") << "1440"
                                 << "1440";
        // A comma inside does not stop a hint from counting as a figure.
        QTest::newRow("decimal") << "12,5"
                                 << "12,5";
        // The expected text is looked up while the table is built, before init() runs for the row,
        // so it holds as long as the language does not change in between.
        QTest::newRow("key") << "ara" << core::Lang::txt(QStringLiteral("ara"));
        QTest::newRow("none") << ""
                              << "";
    }
    void hintsOfFigures()
    {
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        // Must exist before the field is built, since the capture can't see messages logged
        // earlier and the hint is already in place once the constructor returns.
        const testsupport::LogCapture log;
        TextController text;
        STextInput field(&text, {.hintText = hint}, m_ui->window());
        QCOMPARE(field.lineEdit()->placeholderText(), shown);
        QVERIFY2(!log.contains(QStringLiteral("missing key")), qPrintable(log.lines().join(u'\n')));
    }

    void birthdayMask_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        // The valid column says whether the error text must be empty after the last key. 2024 is a
        // leap year, so 29 February exists; the next row types the same day for 2023, where it
        // does not.
        QTest::newRow("leap day 2024") << "29022024"
                                       << "29/02/2024" << true;
        QTest::newRow("no leap day 2023") << "29022023"
                                          << "29/02/2023" << false;
        QTest::newRow("day zero") << "00012000"
                                  << "00/01/2000" << false;
        QTest::newRow("month thirteen") << "12132000"
                                        << "12/13/2000" << false;
        // February 2000 has 29 days, so lenient date arithmetic would carry the 31st over to 2
        // March and accept it. The field must report an error and leave the typed text alone.
        QTest::newRow("rolls into March") << "31022000"
                                          << "31/02/2000" << false;
        // Two digits show without a slash; it appears together with the third digit, as the next
        // row shows. An unfinished date already counts as an error.
        QTest::newRow("separator waits for next digit") << "12"
                                                        << "12" << false;
        QTest::newRow("separator with next digit") << "123"
                                                   << "12/3" << false;
        // A slash the user types must not be doubled by the one the mask adds, so ten keys give
        // ten characters.
        QTest::newRow("typed separators kept once") << "01/05/1990"
                                                    << "01/05/1990" << true;
        QTest::newRow("letters dropped") << "0a1b0c51990"
                                         << "01/05/1990" << true;
        // The mask holds eight digits. Ten are typed, and the last two are dropped without
        // disturbing the complete date.
        QTest::newRow("digits beyond the mask dropped") << "0105199077"
                                                        << "01/05/1990" << true;
    }
    void birthdayMask()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        // Fixes the language for the rest of the test, because the placeholder checked below is
        // the Turkish text. The error text is looked up inside the same scope.
        const testsupport::LanguageScope scope(QStringLiteral("tr"));
        TextController controller;
        BirthdayField *field = Input::birthdayInput(&controller);
        // The builder is called without a parent, so this hands the field to the window, which
        // deletes it in cleanup(). setParent() leaves a widget hidden, so show() has to come after
        // it.
        field->setParent(m_ui->window());
        field->show();
        // Once the misspelt "dd/mm/yyy" in every language.
        QCOMPARE(field->lineEdit()->placeholderText(), QStringLiteral("gg/aa/yyyy"));
        // An untouched, empty field shows no error, although an unfinished date does.
        QCOMPARE(field->errorText(), QString());
        QTest::keyClicks(field->lineEdit(), keys);
        QCOMPARE(field->lineEdit()->text(), shown);
        QCOMPARE(controller.text(), shown);
        QCOMPARE(field->errorText(),
                 valid ? QString() : core::Lang::txt(QStringLiteral("hatali_tarih")));
    }

    void birthdayClearedIsValidAgain()
    {
        TextController controller;
        BirthdayField *field = Input::birthdayInput(&controller);
        field->setParent(m_ui->window());
        field->show();
        // The four digits show as 31/02, five characters, so the five Backspace presses below are
        // enough to empty the field. Any press left over finds nothing to delete.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("3102"));
        QVERIFY(!field->errorText().isEmpty());
        // Backspace over the lazily added separator removes the digit before it as well.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(field->lineEdit()->text(), QString());
        QCOMPARE(field->errorText(), QString());
    }

    void controllerAndCallbacks()
    {
        TextController controller(QStringLiteral("ilk"));
        QStringList changes;
        QStringList submits;
        STextInput field(&controller,
                         {.hintText = QStringLiteral("para"),
                          .onChange = [&](const QString &t) { changes << t; },
                          .onSubmit = [&](const QString &t) { submits << t; }},
                         m_ui->window());
        field.show();
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("ilk"));
        QCOMPARE(field.lineEdit()->placeholderText(), core::Lang::txt(QStringLiteral("para")));
        // The caret stands behind the initial text, so the character is appended and gives ilk!.
        QTest::keyClicks(field.lineEdit(), QStringLiteral("!"));
        QCOMPARE(controller.text(), QStringLiteral("ilk!"));
        // One entry proves that loading the initial text was not reported as a change.
        QCOMPARE(changes, QStringList{QStringLiteral("ilk!")});
        QTest::keyClick(field.lineEdit(), Qt::Key_Return);
        QCOMPARE(submits, QStringList{QStringLiteral("ilk!")});
        controller.clear();
        QCOMPARE(field.lineEdit()->text(), QString());
        // Clearing through the controller empties the field but does not call onChange, so the
        // count stays at 1. A callback that writes back to the controller therefore does not set
        // itself off this way.
        QCOMPARE(changes.size(), 1);
    }

    void lineKindsAndHiddenText()
    {
        TextController a;
        STextInput notes(&a, {.maxLine = 3}, m_ui->window());
        // More than one line switches to a multi-line editor. The accessor of the other kind then
        // gives null, so callers have to ask for the one that matches maxLine.
        QVERIFY(notes.textEdit());
        QVERIFY(!notes.lineEdit());
        QCOMPARE(notes.keyboardType(), Qt::ImhMultiLine);

        TextController b;
        STextInput password(&b, {.obscureText = true}, m_ui->window());
        password.show();
        QCOMPARE(password.lineEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(password.keyboardType().testFlag(Qt::ImhNoPredictiveText));
        QVERIFY(password.keyboardType().testFlag(Qt::ImhHiddenText));
        QTest::keyClicks(password.lineEdit(), QStringLiteral("gizli"));
        QCOMPARE(b.text(), QStringLiteral("gizli"));
        // The real text reaches the controller, while what is painted must differ from it.
        QVERIFY(password.lineEdit()->displayText() != QStringLiteral("gizli"));
    }

    void multiLineGrowsToMax()
    {
        TextController controller;
        STextInput notes(&controller, {.maxLine = 5}, m_ui->window());
        notes.resize(300, 200);
        notes.show();
        QCOMPARE(notes.visibleLines(), 1);
        // Height with a single line, kept as the measure for the growth check after the second
        // line.
        const int oneLine = notes.textEdit()->height();
        QTest::keyClicks(notes.textEdit(), QStringLiteral("a"));
        QTest::keyClick(notes.textEdit(), Qt::Key_Return);
        QTest::keyClicks(notes.textEdit(), QStringLiteral("b"));
        QCOMPARE(notes.visibleLines(), 2);
        QVERIFY(notes.textEdit()->height() > oneLine);
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(notes.textEdit(), Qt::Key_Return);
            QTest::keyClicks(notes.textEdit(), QStringLiteral("c"));
        }
        // One line break came before the loop and six in it, so the text has eight lines. The
        // editor stops growing at maxLine, which is 5.
        QCOMPARE(notes.visibleLines(), 5);
        // maxLine limits the height and not the content: all seven line breaks are still in the
        // controller.
        QCOMPARE(controller.text().count(u'\n'), 7);
    }

    void maxLengthRefusesMore()
    {
        TextController controller;
        STextInput field(&controller, {.maxLength = 5}, m_ui->window());
        field.show();
        QTest::keyClicks(field.lineEdit(), QStringLiteral("abcdefg"));
        // Seven letters are typed. The sixth and seventh are refused and the first five stay as
        // they were, with the counter at its limit.
        QCOMPARE(field.lineEdit()->text(), QStringLiteral("abcde"));
        QCOMPARE(field.counter()->text(), QStringLiteral("5/5"));
    }

    void givenDecorationReplacesTheThemeOne()
    {
        auto *suffix = new QLabel(QStringLiteral("TL"));
        InputDecoration own;
        own.hintText = QStringLiteral("kendi");
        TextController controller;
        STextInput field(
            &controller,
            {.hintText = QStringLiteral("para"), .inputDecoration = own, .suffix = suffix},
            m_ui->window());
        // The decoration's own hint wins over the hintText option and shows as written.
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("kendi"));
        // A default QColor is invalid, so these checks prove that no theme colours were merged
        // into the caller's decoration.
        QVERIFY(!field.decoration().borderColor.isValid());
        QVERIFY(!field.decoration().fillColor.isValid());
        // With a decoration of its own the field does not adopt the suffix. It still has no
        // parent, so the test has to delete it.
        QVERIFY(suffix->parent() == nullptr);
        delete suffix;

        // The same controller without a decoration gives the theme's values, as the counterpart to
        // the field above.
        STextInput themed(&controller, {}, m_ui->window());
        QCOMPARE(themed.decoration().radius, 6);
        QCOMPARE(themed.decoration().focusedBorderWidth, 2);
        QCOMPARE(themed.decoration().borderColor, style::scheme().outline);
        QCOMPARE(themed.decoration().focusedBorderColor, style::scheme().primary);
    }

    void textEditInputSavesCurrentText()
    {
        QStringList saved;
        STextEditInput edit(
            QStringLiteral("eski"), QString(), [&](QString text) { saved << text; }, true,
            m_ui->window());
        edit.show();
        // An empty label text creates no label widget at all, so label() can be null.
        QVERIFY(!edit.label());
        QCOMPARE(edit.lineEdit()->echoMode(), QLineEdit::Password);
        // Saving without an edit still calls back, with the initial text. The second click reports
        // the text as it stands then, not just what was added.
        QTest::mouseClick(edit.saveButton(), Qt::LeftButton);
        QTest::keyClick(edit.lineEdit(), Qt::Key_End);
        QTest::keyClicks(edit.lineEdit(), QStringLiteral("42"));
        QTest::mouseClick(edit.saveButton(), Qt::LeftButton);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(saved, (QStringList{QStringLiteral("eski"), QStringLiteral("eski42")}));

        STextEditInput labelled(
            QString(), QStringLiteral("Şifre"), [](QString) {}, false, m_ui->window());
        QCOMPARE(labelled.label()->text(), QStringLiteral("Şifre"));
    }

    void noControllerFieldReportsEveryChange()
    {
        QStringList changes;
        STextInput *field = Input::TextInputNoController(QStringLiteral("a"),
                                                         [&](const QString &t) { changes << t; });
        field->setParent(m_ui->window());
        field->show();
        // Puts the caret behind the initial a, so that the typed letters give ab and then abc.
        QTest::keyClick(field->lineEdit(), Qt::Key_End);
        QTest::keyClicks(field->lineEdit(), QStringLiteral("bc"));
        QCOMPARE(changes, (QStringList{QStringLiteral("ab"), QStringLiteral("abc")}));
    }

    void recordDropDown()
    {
        const QList<core::ServerRecord> records{
            record(QStringLiteral("p1"), QStringLiteral("Gold")),
            record(QStringLiteral("p2"), QStringLiteral("Silver"))};
        QList<std::optional<core::ServerRecord>> picks;
        QComboBox *box = Input::parseItemsDropDown(
            records, QStringLiteral("name"),
            [&](std::optional<core::ServerRecord> r) { picks << r; }, std::nullopt);
        box->setParent(m_ui->window());
        box->show();
        // Two records and the leading entry for all of them, which this call gets by default.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), core::Lang::txt(QStringLiteral("hepsi")));
        // With no record given as selected the box starts on nothing and shows its placeholder, so
        // it does not look as if the entry for all had been chosen.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->placeholderText(), QStringLiteral(" - "));
        // The first Down goes from index -1 to 0, the entry for all, and the second to index 1,
        // the first record. Each step reports a pick.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(picks.size(), 2);
        // The entry for all is reported as an empty optional, so a callback has to check before it
        // reads the record.
        QVERIFY(!picks.at(0).has_value());
        QCOMPARE(picks.at(1)->objectId(), QStringLiteral("p1"));
        delete box;

        // The last argument drops the entry for all, leaving the two records, and the given record
        // is selected. This box never gets a parent, so it must be deleted by hand.
        QComboBox *plain =
            Input::parseItemsDropDown(records, QStringLiteral("name"), {}, records.at(1), false);
        QCOMPARE(plain->count(), 2);
        QCOMPARE(plain->currentText(), QStringLiteral("Silver"));
        delete plain;
    }

    void valueDropDownAndDetect()
    {
        const QList<DropDownModel> choices{{QStringLiteral("Nakit"), QStringLiteral("cash")},
                                           {QStringLiteral("Kart"), QStringLiteral("card")},
                                           {QStringLiteral("Kart 2"), QStringLiteral("card")}};
        // Two choices share the value card; the first in list order is returned.
        QCOMPARE(Input::detectDropSelected(choices, QStringLiteral("card"))->text,
                 QStringLiteral("Kart"));
        // A value that no choice has gives an empty result, not the first choice.
        QVERIFY(!Input::detectDropSelected(choices, QStringLiteral("eft")));
        QList<DropDownModel> picks;
        QComboBox *box = Input::dropDown(
            choices, [&](DropDownModel m) { picks << m; },
            Input::detectDropSelected(choices, QStringLiteral("cash")));
        box->setParent(m_ui->window());
        box->show();
        QCOMPARE(box->currentText(), QStringLiteral("Nakit"));
        QTest::keyClick(box, Qt::Key_Down);
        // A single pick is recorded, so the selection made at construction was not reported.
        QCOMPARE(picks, QList<DropDownModel>{choices.at(1)});
    }

    void changeValueBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<QString>("result");
        // The close button throws away the typed text and answers with the marker non_value. This
        // keeps closing apart from confirming an empty box, which answers with an empty string.
        QTest::newRow("closed") << "yeni" << true << "non_value";
        QTest::newRow("confirmed empty") << "" << false << "";
        // Blanks at both ends are removed, and the one between the words stays.
        QTest::newRow("confirmed trimmed") << "  yeni ad " << false << "yeni ad";
    }
    void changeValueBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, closeButton);
        QFETCH(QString, result);
        auto pending = std::make_shared<Pending<std::optional<QString>>>();
        collect(Input::changeValueBox(m_ui->window(), QStringLiteral("Ad"), QString()), pending);
        QDialog *dialog = nullptr;
        // The macro runs the event loop and evaluates the expression again until it is true, so
        // the assignment is repeated until the dialog exists and the pointer is ready for the
        // lines below.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = m_ui->window()->findChild<QDialog *>(QStringLiteral("changeValueBox"))),
            5000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), 5000);
        auto *input = dialog->findChild<STextInput *>(QStringLiteral("changeValueInput"));
        QTest::keyClicks(input->lineEdit(), typed);
        if (closeButton) {
            QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("changeValueClose")),
                              Qt::LeftButton);
        } else {
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("changeValueConfirm")),
                              Qt::LeftButton);
        }
        // The answer comes through the coroutine, so it may arrive after the click has returned.
        // Reading value before done is set could find it empty.
        QTRY_VERIFY_WITH_TIMEOUT(pending->done, 5000);
        // The arrow opens the outer optional, filled once the task is done, and value() the inner
        // one, which must hold a string both after closing and after confirming.
        QCOMPARE(pending->value->value(), result);
    }

    // The secret's box masks what is typed, starts empty and answers like the plain one.
    void changeMaskedValueBox()
    {
        auto pending = std::make_shared<Pending<std::optional<QString>>>();
        collect(Input::changeMaskedValueBox(m_ui->window(), QString(), QStringLiteral("Kod")),
                pending);
        QDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = m_ui->window()->findChild<QDialog *>(QStringLiteral("changeValueBox"))),
            5000);
        auto *input = dialog->findChild<STextInput *>(QStringLiteral("changeValueInput"));
        QCOMPARE(input->lineEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(input->lineEdit()->text().isEmpty());
        // The blanks around the digits show that the masked box trims its answer just as the plain
        // one does.
        QTest::keyClicks(input->lineEdit(), QStringLiteral(" 2580 "));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("changeValueConfirm")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(pending->done, 5000);
        QCOMPARE(pending->value->value(), QStringLiteral("2580"));
    }

    void changeValueBoxEscapeGivesNothing()
    {
        auto pending = std::make_shared<Pending<std::optional<QString>>>();
        collect(Input::changeValueBox(m_ui->window(), QStringLiteral("Ad"), QStringLiteral("x"),
                                      QStringLiteral("Başlık")),
                pending);
        QDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = m_ui->window()->findChild<QDialog *>(QStringLiteral("changeValueBox"))),
            5000);
        // The key goes to the dialog itself, as the third way to leave the box besides the close
        // button and the confirm button.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(pending->done, 5000);
        // Escape gives an empty optional, neither non_value nor the initial x, so callers have to
        // allow for an answer without any string.
        QVERIFY(!pending->value->has_value());
    }

    void withoutAndPanelPlacement()
    {
        const QList<int> list{1, 2, 3, 4};
        const auto same = [](int a, int b) { return a == b; };
        // 2 and 4 are taken out, 9 matches nothing and is ignored, and the rest keep their order.
        QCOMPARE(without(list, QList<int>{2, 4, 9}, same), (QList<int>{1, 3}));
        QCOMPARE(without(list, QList<int>{}, same), list);
        // The comparison passed in decides what matches. This one calls everything equal, so a
        // single 0 removes all four numbers although none of them is 0.
        QCOMPARE(without(list, QList<int>{0}, [](int, int) { return true; }), QList<int>{});

        const SearchInputDelegate delegate(QSize(240, 40), 300);
        // The panel takes the field's width of 240 and the given height of 300, and starts one
        // pixel below the field's height: 40 + 1 = 41.
        QCOMPARE(delegate.childGeometry(), QRect(0, 41, 240, 300));

        const AccordionMenuItem hidden{QStringLiteral("a"), {}, {}, [] { return false; }};
        // Without a condition an item counts as shown; the one above hides because its condition
        // returns false.
        const AccordionMenuItem shown{QStringLiteral("b"), {}, {}};
        QVERIFY(!hidden.shown());
        QVERIFY(shown.shown());
    }

private:
    // An optional lets init() build the window and cleanup() destroy it around each row, while the
    // test object itself lives through the whole run.
    std::optional<ThemedWindow> m_ui;
};

// Supplies main() with a QApplication, which widgets need. The moc include below it is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestInputText)
#include "tst_input_text.moc"
