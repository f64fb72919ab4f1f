/*
 * Tests the Calculate page of the main window, where weight, height and age are typed in, an
 * activity level is picked, and a press on Male or Female fills the body mass index, rating and
 * basal rate labels or shows a message. CalculatePageTest finds each widget by its object name,
 * and Texts reads the three edits and three labels into one PageTexts, so a whole page state is
 * compared in one check. Metric cases call UseMetric first, which starts the form and then
 * switches the unit; imperial is what the page uses before that. CalculationTest and RefusalTest
 * run their case tables through the same steps, and every check on messages reads the message
 * boxes the fixture has recorded.
 */
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>

#include "mainformtest.h"
#include "shell/tmainform.h"

namespace {

// The two refusal texts differ only in the units they name, so a test can tell which unit the page
// applied at the press.
constexpr const char* kImperialMessage =
    "Please enter values again.\n\nWeight in pounds and height in inches.\n\nAge in years.";
constexpr const char* kMetricMessage =
    "Please enter values again.\n\nWeight in kilos and height in metres.\n\nAge in years.";

// One snapshot of the page's visible texts; the defaulted equality lets a test compare all six
// fields at once.
struct PageTexts {
    QString weight, height, age, bmi, rating, basal;
    bool operator==(const PageTexts&) const = default;
    // GoogleTest calls this when an expectation fails, so the report shows all six texts instead
    // of raw bytes.
    friend void PrintTo(const PageTexts& t, std::ostream* out) {
        *out << '[' << t.weight.toStdString() << " | " << t.height.toStdString() << " | "
             << t.age.toStdString() << " | " << t.bmi.toStdString() << " | "
             << t.rating.toStdString() << " | " << t.basal.toStdString() << ']';
    }
};

// The page's state at start, after Reset and after a refused press: the edits hold their prompts
// and the result labels hold only their captions.
const PageTexts kPrompts{
    "Enter your weight",        "Enter your height", "Enter your age",
    "Your Body Mass Index is:", "Your Rating is:",   "Your Basal Metabolic Rate is:"};

// The activity group's radio buttons, with their index as id.
QButtonGroup* ActivityGroupItems() {
    // The group box is expected to hold one QButtonGroup; findChild returns the first one it
    // finds.
    return Find<QGroupBox>("ActivityGroup")->findChild<QButtonGroup*>();
}

// The Calculate page of a main window that is not shown: the calculator
// needs nothing of the activation sequence but the unit.
class CalculatePageTest : public MainFormTest {
protected:
    // The first activation writes the default settings; the switch follows.
    void UseMetric() {
        // Start runs the activation, which writes the default settings; switching before that
        // would be overwritten.
        Start();
        Find<QAction>("Metric1")->trigger();
        // Checks that the switch took effect by reading the Imperial menu item, which must be
        // unchecked once Metric is chosen.
        ASSERT_FALSE(Find<QAction>("Imperial1")->isChecked());
    }
    // Sets the texts directly, so no key events or edit signals are involved; only the later
    // button press reads them.
    void Enter(const QString& weight, const QString& height, const QString& age) {
        Find<QLineEdit>("WeightEdit")->setText(weight);
        Find<QLineEdit>("HeightEdit")->setText(height);
        Find<QLineEdit>("AgeEdit")->setText(age);
    }
    // The button ids equal their positions, so index 0 is "No Activity" and 4 is the last level.
    void ChooseActivity(int index) { ActivityGroupItems()->button(index)->click(); }
    static PageTexts Texts() {
        return {Find<QLineEdit>("WeightEdit")->text(), Find<QLineEdit>("HeightEdit")->text(),
                Find<QLineEdit>("AgeEdit")->text(),    Find<QLabel>("BMILabel")->text(),
                Find<QLabel>("RatingLabel")->text(),   Find<QLabel>("BasalLabel")->text()};
    }
};

// Nothing is pressed in this test, so no activation is needed; it checks the page exactly as the
// window builds it.
TEST_F(CalculatePageTest, StartsWithThePromptsNoActivityAndTheKeyboardOrder) {
    EXPECT_EQ(Texts(), kPrompts);
    // Id 0 being checked shows that the first level, "No Activity", is selected at start rather
    // than no button at all.
    EXPECT_EQ(ActivityGroupItems()->checkedId(), 0);
    EXPECT_EQ(Find<QGroupBox>("ActivityGroup")->title(), "Activity &Level");
    QStringList items;
    for (QAbstractButton* item : ActivityGroupItems()->buttons()) {
        items << item->text();
    }
    EXPECT_EQ(items, (QStringList{"No Activity", "Lightly Active", "Excercise 3 to 4 times a week",
                                  "Excercise more than 4 times a week",
                                  "Excercise 6 to 7 times a week for more than 1 hour each"}));
    EXPECT_EQ(Find<QPushButton>("MaleButton")->text(), "&Male");
    EXPECT_EQ(Find<QPushButton>("FemaleButton")->text(), "Fema&le");
    EXPECT_EQ(Find<QPushButton>("BMIResetButton")->text(), "&Reset");

    // Each caption carries an ampersand before its mnemonic letter; the label with that exact text
    // must have the matching edit as buddy so the shortcut focuses it.
    for (auto [caption, edit] : {std::pair{"We&ight", Find<QLineEdit>("WeightEdit")},
                                 std::pair{"&Height", Find<QLineEdit>("HeightEdit")},
                                 std::pair{"&Age", Find<QLineEdit>("AgeEdit")}}) {
        // If several labels had the same caption, the last one found would be checked; none found
        // fails the assertion below.
        QLabel* label = nullptr;
        for (QLabel* candidate : Find<QWidget>("Calculate")->findChildren<QLabel*>()) {
            if (candidate->text() == caption) {
                label = candidate;
            }
        }
        ASSERT_NE(label, nullptr) << caption;
        EXPECT_EQ(label->buddy(), edit) << caption;
    }

    // The focus chain of the page, keeping only what Tab stops at.
    QStringList order;
    // Walks the whole focus chain once, starting and stopping at WeightEdit, so the loop ends even
    // though the chain is circular.
    QWidget* widget = Find<QLineEdit>("WeightEdit");
    do {
        // Widgets outside the Calculate page, or ones that take no Tab focus such as plain labels,
        // are skipped.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 &&
            Find<QWidget>("Calculate")->isAncestorOf(widget)) {
            order << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != Find<QLineEdit>("WeightEdit"));
    EXPECT_EQ(order,
              (QStringList{"WeightEdit", "HeightEdit", "AgeEdit", "ActivityGroupItem0",
                           "ActivityGroupItem1", "ActivityGroupItem2", "ActivityGroupItem3",
                           "ActivityGroupItem4", "MaleButton", "FemaleButton", "BMIResetButton"}));
}

struct CalculationCase {
    const char* name;
    bool metric;
    bool male;
    const char* weight;
    const char* height;
    const char* age;
    int activity;
    const char* bmi;     // after "Your Body Mass Index is:  "
    const char* rating;  // after "Your Rating is:  "
    const char* basal;   // after "Your Basal Metabolic Rate is:  "
    friend void PrintTo(const CalculationCase& c, std::ostream* out) { *out << c.name; }
};

class CalculationTest : public CalculatePageTest,
                        public ::testing::WithParamInterface<CalculationCase> {};

// The activity level is chosen before the sex button, because the press is what triggers the
// calculation.
TEST_P(CalculationTest, ShowsTheIndexTheRatingAndTheDailyCalories) {
    const CalculationCase& c = GetParam();
    if (c.metric) {
        UseMetric();
    }
    Enter(c.weight, c.height, c.age);
    ChooseActivity(c.activity);
    (c.male ? Find<QPushButton>("MaleButton") : Find<QPushButton>("FemaleButton"))->click();

    EXPECT_TRUE(messages.empty());
    // The edits keep the typed values and each label gets two spaces and its result after its
    // caption.
    EXPECT_EQ(Texts(),
              (PageTexts{c.weight, c.height, c.age, QString("Your Body Mass Index is:  ") + c.bmi,
                         QString("Your Rating is:  ") + c.rating,
                         QString("Your Basal Metabolic Rate is:  ") + c.basal}));
}

// The expected figures agree with weight over height squared: 80 / 1.8² = 24.69 in metric, and 703
// × 180 / 70² = 25.82 in imperial. The rating cases place the men's underweight bound above 20 and
// the women's between 19 and 20, while 31 is overweight for both. Activity scales the basal
// figure: the lightly active man gets 2343, about 1.3 times his 1803.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationTest,
    ::testing::Values(CalculationCase{"ImperialMan", false, true, "180", "70", "40", 0, "25.82",
                                      "Acceptable weight", "1803"},
                      CalculationCase{"ImperialManLightlyActive", false, true, "180", "70", "40", 1,
                                      "25.82", "Acceptable weight", "2343"},
                      CalculationCase{"ImperialWoman", false, false, "140", "65", "30", 0, "23.29",
                                      "Acceptable weight", "1062"},
                      CalculationCase{"ImperialWomanExercisingOften", false, false, "140", "65",
                                      "30", 3, "23.29", "Acceptable weight", "1698"},
                      CalculationCase{"MetricMan", true, true, "80", "1.8", "40", 0, "24.69",
                                      "Acceptable weight", "1791"},
                      CalculationCase{"MetricManAt31", true, true, "31", "1", "40", 0, "31.00",
                                      "Overweight", "719"},
                      CalculationCase{"MetricWomanAt31", true, false, "31", "1", "40", 0, "31.00",
                                      "Overweight", "494"},
                      CalculationCase{"MetricManAt20", true, true, "20", "1", "30", 0, "20.00",
                                      "Underweight", "636"},
                      CalculationCase{"MetricWomanAt20", true, false, "20", "1", "30", 0, "20.00",
                                      "Acceptable weight", "436"},
                      CalculationCase{"MetricWomanAt19", true, false, "19", "1", "30", 0, "19.00",
                                      "Underweight", "426"},
                      CalculationCase{"SmallestImperialEntries", false, true, "10.5", "15.5", "0.5",
                                      0, "30.72", "Overweight", "325"},
                      CalculationCase{"ExtremeWomanRatesNegative", false, false, "11", "16", "149",
                                      0, "30.20", "Overweight", "-458"}),
    [](const auto& test) { return std::string(test.param.name); });

// Each case holds one entry out of range for its unit, with the other two valid unless the name
// says otherwise.
struct RefusalCase {
    const char* name;
    bool metric;
    const char* weight;
    const char* height;
    const char* age;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class RefusalTest : public CalculatePageTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, TellsTheUnitsAndResetsThePageButKeepsTheActivity) {
    const RefusalCase& c = GetParam();
    if (c.metric) {
        UseMetric();
    }
    // Level 2 is chosen before the refused press, so the final check shows that the reset leaves
    // the activity alone.
    ChooseActivity(2);
    Enter(c.weight, c.height, c.age);
    Find<QPushButton>("MaleButton")->click();

    ASSERT_EQ(messages.size(), 1u);
    // An out-of-range entry gives an Information box titled "Calculation Entries" with only an OK
    // button, unlike the conversion error below.
    EXPECT_EQ(messages[0].text, c.metric ? kMetricMessage : kImperialMessage);
    EXPECT_EQ(messages[0].caption, "Calculation Entries");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Information);
    EXPECT_EQ(messages[0].buttons, vcl::MessageButtons::OK);
    EXPECT_EQ(Texts(), kPrompts);
    EXPECT_EQ(ActivityGroupItems()->checkedId(), 2);
}

// A later entry that is not a number is never reached once an earlier test
// has failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"ImperialHeight15", false, "180", "15", "40"},
                      RefusalCase{"ImperialHeight150", false, "180", "150", "40"},
                      RefusalCase{"ImperialWeight10", false, "10", "70", "40"},
                      RefusalCase{"ImperialWeight1000", false, "1000", "70", "40"},
                      RefusalCase{"ImperialAge0", false, "180", "70", "0"},
                      RefusalCase{"ImperialAge150", false, "180", "70", "150"},
                      RefusalCase{"HeightRefusedBeforeWeightIsRead", false, "heavy", "15", "x"},
                      RefusalCase{"MetricHeight0_1", true, "80", "0.1", "40"},
                      RefusalCase{"MetricHeight10", true, "80", "10", "40"},
                      RefusalCase{"MetricWeight4", true, "4", "1.8", "40"},
                      RefusalCase{"MetricWeight400", true, "400", "1.8", "40"}),
    [](const auto& test) { return std::string(test.param.name); });

// With the prompts still in the edits, the first text that fails conversion is the height's, which
// shows the height is read before the weight and age.
TEST_F(CalculatePageTest, PromptsGiveTheHeightsConversionErrorAndChangeNothing) {
    Find<QPushButton>("MaleButton")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "'Enter your height' is not a valid floating point value.");
    EXPECT_EQ(messages[0].caption, "Bodelog");
    EXPECT_EQ(messages[0].icon, vcl::MessageIcon::Stop);
    EXPECT_EQ(Texts(), kPrompts);
}

// The first press makes valid results; the second fails on the age, and the labels keep the first
// press's results while the edit keeps "forty".
TEST_F(CalculatePageTest, ATextThatIsNoNumberLeavesTheLastResultsStanding) {
    Enter("180", "70", "40");
    Find<QPushButton>("MaleButton")->click();
    const PageTexts shown = Texts();

    Enter("180", "70", "forty");
    Find<QPushButton>("FemaleButton")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "'forty' is not a valid floating point value.");
    EXPECT_EQ(Texts(), (PageTexts{"180", "70", "forty", shown.bmi, shown.rating, shown.basal}));
}

TEST_F(CalculatePageTest, ResetRestoresThePromptsAndKeepsTheActivityLevel) {
    ChooseActivity(4);
    Enter("180", "70", "40");
    Find<QPushButton>("FemaleButton")->click();
    ASSERT_NE(Texts(), kPrompts);

    Find<QPushButton>("BMIResetButton")->click();
    EXPECT_EQ(Texts(), kPrompts);
    EXPECT_EQ(ActivityGroupItems()->checkedId(), 4);
    EXPECT_TRUE(messages.empty());
}

// Imperial is in force before Start, so 80, 1.8 and 40 are refused; the same entries pass after
// the switch and give 24.69 with no new message.
TEST_F(CalculatePageTest, ReadsTheEntriesInTheUnitInForceAtEachPress) {
    Enter("80", "1.8", "40");
    Find<QPushButton>("MaleButton")->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kImperialMessage);

    UseMetric();
    Enter("80", "1.8", "40");
    Find<QPushButton>("MaleButton")->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Find<QLabel>("BMILabel")->text(), "Your Body Mass Index is:  24.69");
}

}  // namespace
