// The clear button of a search field: the picture the style draws, without the image plugins
// Qt's style reads it through.
#include "widget/input/clear_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

int mappedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    return int(maps.readAll().count("/imageformats/"));
}

struct Field
{
    std::unique_ptr<QWidget> window;
    QLineEdit *edit = nullptr;
};

// A field in a window of its own, as the pages hold one: a frame around it, which may carry a
// style sheet, and an optional icon before the text.
Field showField(bool kit, Qt::LayoutDirection direction, bool leadingIcon, bool styledParent)
{
    Field field;
    field.window = std::make_unique<QWidget>();
    field.window->setLayoutDirection(direction);
    auto *frame = new QFrame(field.window.get());
    if (styledParent)
        frame->setStyleSheet(QStringLiteral("QFrame { background: #fafafa; }"));
    auto *column = new QVBoxLayout(field.window.get());
    column->addWidget(frame);
    auto *inner = new QVBoxLayout(frame);
    field.edit = new QLineEdit(frame);
    field.edit->setPlaceholderText(QStringLiteral("Ara"));
    if (kit)
        widget::enableClearButton(field.edit);
    else
        field.edit->setClearButtonEnabled(true);
    if (leadingIcon) {
        QPixmap dot(20, 20);
        dot.fill(Qt::darkCyan);
        field.edit->addAction(QIcon(dot), QLineEdit::LeadingPosition);
    }
    field.edit->setMinimumHeight(38);
    inner->addWidget(field.edit);
    field.window->resize(320, 80);
    field.window->show();
    return field;
}

// Qt fades the button in once there is text; the picture is compared when it has come.
bool clearButtonShown(QLineEdit *edit)
{
    for (QAbstractButton *button : edit->findChildren<QAbstractButton *>()) {
        const QVariant opacity = button->property("opacity");
        if (opacity.isValid() && button->isVisible() && opacity.toReal() >= 1.0)
            return true;
    }
    return false;
}

} // namespace

class TestClearButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive))
            QSKIP("the kit's picture stands in for Fusion's only");
    }

    // First: nothing before it in this program reads a picture.
    void loadsNoImagePlugin()
    {
        QCOMPARE(mappedImagePlugins(), 0);
        Field field = showField(true, Qt::LeftToRight, true, true);
        field.edit->setText(QStringLiteral("abc"));
        QTRY_VERIFY_WITH_TIMEOUT(clearButtonShown(field.edit), 5000);
        QCOMPARE(mappedImagePlugins(), 0);
        // The button still clears.
        for (QAbstractButton *button : field.edit->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->property("opacity").isValid())
                button->click();
        QVERIFY(field.edit->text().isEmpty());
    }

    void looksAsQtDraws_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("leadingIcon");
        QTest::addColumn<bool>("styledParent");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << Qt::LeftToRight << false << false << QString();
        QTest::newRow("typed") << Qt::LeftToRight << false << false << QStringLiteral("pilates");
        QTest::newRow("typed, search icon")
            << Qt::LeftToRight << true << false << QStringLiteral("pilates");
        QTest::newRow("typed, style sheet above")
            << Qt::LeftToRight << true << true << QStringLiteral("pilates");
        QTest::newRow("right to left, empty") << Qt::RightToLeft << true << true << QString();
        QTest::newRow("right to left, typed")
            << Qt::RightToLeft << true << true << QStringLiteral("بيلاتس");
    }

    void looksAsQtDraws()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, leadingIcon);
        QFETCH(bool, styledParent);
        QFETCH(QString, text);
        Field qt = showField(false, direction, leadingIcon, styledParent);
        Field kit = showField(true, direction, leadingIcon, styledParent);
        QCOMPARE(kit.edit->sizeHint(), qt.edit->sizeHint());
        if (!text.isEmpty()) {
            qt.edit->setText(text);
            kit.edit->setText(text);
            QTRY_VERIFY_WITH_TIMEOUT(clearButtonShown(qt.edit), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(clearButtonShown(kit.edit), 5000);
        }
        // The window shown last takes the focus, which draws the frame in another colour.
        qt.edit->clearFocus();
        kit.edit->clearFocus();
        QCOMPARE(kit.window->grab().toImage(), qt.window->grab().toImage());
    }
};

QTEST_MAIN(TestClearButton)
#include "tst_clear_button.moc"
