// The parameters as an AAX host sees them: identifiers "1" to "20" beside "Master Bypass", their
// names, kinds, texts and conversions, and changes set by identifier.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AaxTestHost.h"

using namespace AaxHost;

namespace
{
class ParameterTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(plug.Ok()) << plug.initResult; }
  Instance plug;
};

const char* const kNames[20] = {
  "Reference source", "Ref. Attack", "Ref. Release", "Ref. HPF",         "Ref. LPF",
  "Gain/Level",       "Main Attack", "Main Release", "Max Gain",         "Min Gain",
  "Gain Range",       "Reverse gain", "Peak/RMS",    "Automation",       "Ref. Att. Rel. Link",
  "Main Att. Rel. Link", "Min Max Gain Link", "Classic", "Gain",         "Gate Level"};
} // namespace

TEST_F(ParameterTest, TwentyParametersByIdentifierBesideTheMasterBypass)
{
  int32_t count = 0;
  ASSERT_EQ(plug.effect->GetNumberOfParameters(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 21);
  char id[32] = {};
  ASSERT_EQ(plug.effect->GetMasterBypassParameter(id, sizeof id), AAX_SUCCESS);
  EXPECT_STREQ(id, "Master Bypass");

  for (int i = 0; i < 20; ++i)
  {
    SCOPED_TRACE(i);
    const std::string paramID = std::to_string(i + 1);
    char name[64] = {};
    ASSERT_EQ(plug.effect->GetParameterName(paramID.c_str(), name, sizeof name), AAX_SUCCESS);
    EXPECT_STREQ(name, kNames[i]);
    AAX_CBoolean automatable = 0;
    ASSERT_EQ(plug.effect->GetParameterIsAutomatable(paramID.c_str(), &automatable), AAX_SUCCESS);
    EXPECT_EQ(automatable, 1);
    int32_t index = -1;
    ASSERT_EQ(plug.effect->GetParameterIndex(paramID.c_str(), &index), AAX_SUCCESS);
    ASSERT_EQ(plug.effect->GetParameterIDFromIndex(index, id, sizeof id), AAX_SUCCESS);
    EXPECT_EQ(paramID, id);
  }
  // Every parameter is registered with the host's automation.
  EXPECT_EQ(plug.controller->Requests("register").size(), 21u);
}

TEST_F(ParameterTest, UnknownIdentifiersAndBadArgumentsGetDefinedAnswers)
{
  double value = 0.;
  EXPECT_EQ(plug.effect->GetParameterNormalizedValue("0", &value), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(plug.effect->GetParameterNormalizedValue("21", &value), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(plug.effect->GetParameterNormalizedValue(nullptr, &value), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(plug.Update("01", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_NE(plug.effect->GetParameterNormalizedValue("1", nullptr), AAX_SUCCESS);
  EXPECT_NE(plug.Update("6", std::numeric_limits<double>::quiet_NaN()), AAX_SUCCESS);
  char small[4];
  EXPECT_EQ(plug.effect->GetParameterName("2", small, sizeof small), AAX_SUCCESS);
  EXPECT_STREQ(small, "Ref");
  EXPECT_NE(plug.effect->GetParameterName("2", nullptr, 10), AAX_SUCCESS);
  EXPECT_NE(plug.effect->GetParameterIDFromIndex(21, small, sizeof small), AAX_SUCCESS);
}

TEST_F(ParameterTest, ValuesShowAsTheirTextsOrNumbersWithUnits)
{
  struct Case
  {
    const char* id;
    double normalized;
    const char* text;
  };
  const Case cases[] = {
    {"1", 0., "External"}, {"1", 1., "Internal"},                       // a list
    {"14", 0., "Ignore"},  {"14", 0.5, "Read"},    {"14", 1., "Write"}, // "Automation"
    {"12", 1., "on"},      {"12", 0., "off"},                           // "Reverse gain"
    {"4", 0.5, "765 Hz"},  {"5", 0.5, "7250 Hz"},                       // shape 2
    {"9", 0.5, "6 dB"},    {"10", 0.5, "-6 dB"},                        // integers
    {"19", 0.5, "0.0 dB"}, {"6", 0., "-30.0 dB"},                       // one decimal
    {"2", 0., "10 ms"},    {"11", 1., "100 %"},
    {"Master Bypass", 1., "on"},
  };
  for (const Case& c : cases) EXPECT_EQ(plug.Text(c.id, c.normalized), c.text) << c.id << " at " << c.normalized;
}

TEST_F(ParameterTest, TextsReadBackAsPositions)
{
  struct Case
  {
    const char* id;
    const char* text;
    double normalized;
  };
  const Case cases[] = {{"14", "Write", 1.}, {"14", "Read", 0.5}, {"1", "Internal", 1.},
                        {"4", "765 Hz", 0.5}, {"9", "6", 0.5},    {"19", "-12 dB", 0.}};
  for (const Case& c : cases)
  {
    double value = -1.;
    ASSERT_EQ(plug.effect->GetParameterValueFromString(c.id, &value, c.text), AAX_SUCCESS) << c.id;
    EXPECT_NEAR(value, c.normalized, 1e-12) << c.id << " " << c.text;
  }
  double value = -1.;
  EXPECT_NE(plug.effect->GetParameterValueFromString("14", &value, "Sometimes"), AAX_SUCCESS);
  EXPECT_NE(plug.effect->GetParameterValueFromString("2", &value, "fast"), AAX_SUCCESS);
}

TEST_F(ParameterTest, DefaultsAndStepsAsDeclared)
{
  struct Case
  {
    const char* id;
    double defaultNormalized;
    int32_t steps;
  };
  const Case cases[] = {{"1", 0., 2},   {"14", 0., 3},  {"9", 1., 13}, {"10", 0., 13},
                        {"19", 0.5, 0}, {"20", 2. / 3., 0}, {"5", 1., 0}};
  for (const Case& c : cases)
  {
    double value = -1.;
    int32_t steps = -1;
    ASSERT_EQ(plug.effect->GetParameterDefaultNormalizedValue(c.id, &value), AAX_SUCCESS);
    ASSERT_EQ(plug.effect->GetParameterNumberOfSteps(c.id, &steps), AAX_SUCCESS);
    EXPECT_NEAR(value, c.defaultNormalized, 1e-12) << c.id;
    EXPECT_EQ(steps, c.steps) << c.id;
    EXPECT_NEAR(plug.Get(c.id), c.defaultNormalized, 1e-12) << c.id;
  }
}

TEST_F(ParameterTest, AnUpdateByIdentifierSetsThatParameter)
{
  ASSERT_EQ(plug.Update("14", 0.5), AAX_SUCCESS); // "Automation" to Read
  EXPECT_DOUBLE_EQ(plug.Get("14"), 0.5);
  EXPECT_EQ(plug.Text("14", plug.Get("14")), "Read");
  // The value model quantises: an integer parameter lands on a whole number.
  ASSERT_EQ(plug.Update("9", 0.49), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(plug.Get("9"), 6. / 12.);
  // Out of range from the host is held at the ends.
  ASSERT_EQ(plug.Update("2", 7.), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(plug.Get("2"), 1.);
  // Linked parameters follow the handler: with the reference link on, release takes attack's value.
  ASSERT_EQ(plug.Update("15", 1.), AAX_SUCCESS);
  ASSERT_EQ(plug.Update("2", 0.25), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(plug.Get("3"), plug.Get("2"));
  // Nothing was asked of the host's automation for all that.
  EXPECT_TRUE(plug.controller->Requests("set").empty());
}

TEST_F(ParameterTest, TheMasterBypassIsAnOffOnParameter)
{
  EXPECT_EQ(plug.Get("Master Bypass"), 0.);
  ASSERT_EQ(plug.Update("Master Bypass", 1.), AAX_SUCCESS);
  EXPECT_EQ(plug.Get("Master Bypass"), 1.);
  int32_t steps = 0;
  ASSERT_EQ(plug.effect->GetParameterNumberOfSteps("Master Bypass", &steps), AAX_SUCCESS);
  EXPECT_EQ(steps, 2);
}
