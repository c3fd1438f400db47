// The parameter value model: kinds, quantisation, shape, limits, precision and display texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IParam.h"

namespace
{
// Formats into a buffer of kMaxTextLen; passing texts as false asks for the number even where
// display texts exist.
std::string Display(const IParam& p, double value, bool normalized = false, bool texts = true)
{
  char buf[IParam::kMaxTextLen];
  p.FormatDisplay(value, normalized, buf, texts);
  return buf;
}

IParam MakeBool()
{
  IParam p;
  p.InitBool("b", false);
  return p;
}

IParam MakeEnum3()
{
  IParam p;
  p.InitEnum("e", 0, 3);
  p.SetDisplayText(0, "zero");
  p.SetDisplayText(1, "one");
  p.SetDisplayText(2, "two");
  return p;
}
} // namespace

TEST(ParamValueModel, InitialisersSetRangeStepAndPrecision)
{
  const IParam b = MakeBool();
  EXPECT_EQ(IParam::kTypeBool, b.Type());
  EXPECT_EQ(0., b.GetMin());
  EXPECT_EQ(1., b.GetMax());
  EXPECT_EQ(0.1, b.GetStep());
  EXPECT_EQ(1, b.GetPrecision());
  EXPECT_EQ(1., b.GetShape());
  ASSERT_EQ(2, b.DisplayTextCount());
  EXPECT_STREQ("off", b.GetDisplayText(0));
  EXPECT_STREQ("on", b.GetDisplayText(1));

  IParam e;
  e.InitEnum("e", 0, 3);
  EXPECT_EQ(2., e.GetMax());
  EXPECT_EQ(0.1, e.GetStep());
  EXPECT_EQ(1, e.GetPrecision());

  IParam single;
  single.InitEnum("one", 0, 1);
  // When max equals min, max becomes min plus step: the one-value enum gets 0 + 0.1, and the flat
  // double below gets 5 + 1 = 6.
  EXPECT_EQ(0.1, single.GetMax());

  IParam flat;
  flat.InitDouble("flat", 5., 5., 5., 1.);
  EXPECT_EQ(6., flat.GetMax());

  IParam i;
  i.InitInt("i", 3, 0, 12);
  EXPECT_EQ(IParam::kTypeInt, i.Type());
  EXPECT_EQ(1., i.GetStep());
  EXPECT_EQ(0, i.GetPrecision());
}

TEST(ParamValueModel, KindOfFirstInitialisationStays)
{
  IParam p;
  p.InitBool("b", true);
  // The second initialiser does not change the kind that the first one set.
  p.InitDouble("d", 0.5, 0., 1., 0.01);
  EXPECT_EQ(IParam::kTypeBool, p.Type());
}

TEST(ParamValueModel, ShapeZeroIsIgnored)
{
  IParam p;
  // A shape of 0 leaves 1 at initialisation, and SetShape(0) keeps the shape that was there
  // before.
  p.InitDouble("d", 0., 0., 1., 0.1, "", "", 0.);
  EXPECT_EQ(1., p.GetShape());
  p.SetShape(2.);
  p.SetShape(0.);
  EXPECT_EQ(2., p.GetShape());
}

TEST(ParamValueModel, DisplayPrecisionFollowsStep)
{
  // Precision follows the step's decimal places: 0.25 gives 2, and the tiny step is capped at 6.
  const struct { double step; int precision; } cases[] = {
    {1., 0}, {0.1, 1}, {0.25, 2}, {0.01, 2}, {0.001, 3}, {0.0000001, 6},
  };
  for (const auto& c : cases)
  {
    IParam p;
    p.InitDouble("d", 0., 0., 100., c.step);
    EXPECT_EQ(c.precision, p.GetPrecision()) << "step " << c.step;
  }
}

TEST(ParamValueModel, SetFromNormalizedQuantisesByKind)
{
  IParam doubleStep1;
  doubleStep1.InitDouble("d1", 0., -5., 5., 1.);
  IParam doubleFine;
  doubleFine.InitDouble("dfine", 0., -30., 30., 0.1);
  IParam intParam;
  intParam.InitInt("i", 0, -5, 5);
  IParam minGain;
  minGain.InitInt("min", -12, -12, 0);
  const IParam boolParam = MakeBool();
  const IParam enumParam = MakeEnum3();

  // Traced: the three-value enum at 0.64 is 0.64 * 2 = 1.28, which rounds to the tenth 1.3. The
  // step-1 double at 0.75 is -5 + 7.5 = 2.5, which becomes 3. The int at 0.25 is -2.5, which
  // becomes -2. The fine double at 0.501 is -30 + 30.06 = 0.06 and stays as it is. At 1.1 the
  // value is clamped to 30, but -0.1 stores -36 unclamped.
  const struct { const IParam* param; double x; double expected; const char* what; } cases[] = {
    {&boolParam, 0.64, 0.6000000000000001, "bool holds six tenths"},
    {&boolParam, 0.96, 1., "bool to on"},
    {&boolParam, 0.04, 0., "bool to off"},
    {&enumParam, 0.5, 1., "enum of three at half"},
    {&enumParam, 0.64, 1.3, "enum lands on tenths"},
    {&doubleStep1, 0.75, 3., "double step 1: 2.5 rounds away from zero"},
    {&doubleStep1, 0.25, -3., "double step 1: -2.5 rounds away from zero"},
    {&intParam, 0.25, -2., "int: -2.5 rounds halves up"},
    {&doubleFine, 0.501, 0.06, "fine double is not quantised"},
    {&minGain, 0., -12., "int at the bottom"},
    {&minGain, 1., 0., "int at the top"},
    {&doubleFine, 1.1, 30., "above the range stores the maximum"},
    {&doubleFine, -0.1, -36., "no lower limit"},
  };
  for (const auto& c : cases)
  {
    // Each case works on a copy, so it starts from the parameter's initial value.
    IParam p = *c.param;
    p.SetFromNormalized(c.x);
    EXPECT_NEAR(c.expected, p.Value(), 1e-9) << c.what;
  }
}

TEST(ParamValueModel, DisplayOfQuantisedValues)
{
  IParam b = MakeBool();
  b.SetFromNormalized(0.64);
  // The bool holds 0.6 here and still shows "off"; without texts, the value 1 shows as "1.0" at
  // precision 1.
  EXPECT_EQ("off", Display(b, b.Value()));
  b.SetFromNormalized(0.96);
  EXPECT_EQ("on", Display(b, b.Value()));
  EXPECT_EQ("1.0", Display(b, b.Value(), false, false));

  IParam e = MakeEnum3();
  e.SetFromNormalized(0.64);
  EXPECT_EQ("one", Display(e, e.Value()));
}

TEST(ParamValueModel, ShapeTwoMapping)
{
  IParam hpf;
  hpf.InitDouble("hpf", 100., 20., 3000., 1., "Hz", "", 2.);
  // Shape 2 gives normalized = sqrt((v - min) / (max - min)), and (1510 - 20) / 2980 = 0.5; going
  // back, 0.5 squared is 0.25, and 0.25 * 2980 + 20 = 765.
  EXPECT_NEAR(std::sqrt(0.5), hpf.ToNormalized(1510.), 1e-12);
  EXPECT_NEAR(765., hpf.FromNormalized(0.5), 1e-9);
}

TEST(ParamValueModel, LimitsOfValueAndNormalisation)
{
  IParam p;
  p.InitDouble("ms", 500., 10., 3000., 1., "ms");
  // ToNormalized clamps to 0..1 and SetValue clamps to the range; 50.7 is stored as given but
  // shows as "50" at precision 0.
  EXPECT_EQ(1., p.ToNormalized(5000.));
  EXPECT_EQ(0., p.ToNormalized(-1.));
  p.SetValue(5000.);
  EXPECT_EQ(3000., p.Value());
  p.SetValue(-4.);
  EXPECT_EQ(10., p.Value());
  p.SetValue(50.7);
  EXPECT_EQ(50.7, p.Value());
  EXPECT_EQ("50", Display(p, p.Value()));
}

TEST(ParamValueModel, NanValueCountsAsMissing)
{
  IParam p;
  p.InitDouble("ms", 500., 10., 3000., 1., "ms");
  p.SetValue(std::nan(""));
  // NaN acts as 0 and is then clamped: ms ends at its minimum of 10, while gain keeps 0 because 0
  // lies inside -12..12.
  EXPECT_EQ(10., p.Value());
  IParam g;
  g.InitDouble("gain", 0., -12., 12., 0.1, "dB");
  g.SetValue(std::nan(""));
  EXPECT_EQ(0., g.Value());
  EXPECT_EQ("0", Display(p, std::nan("")).substr(0, 1));
}

TEST(ParamValueModel, DbToLinear)
{
  IParam p;
  p.InitDouble("dB", 0., -30., 30., 0.1, "dB");
  EXPECT_EQ(1., p.DbToLinear());
  p.SetValue(-6.);
  // The factor is ln(10) / 20, so this is 10^(dB / 20), which is about 0.501 for -6 dB.
  EXPECT_DOUBLE_EQ(std::exp(-6. * 0.1151292546497), p.DbToLinear());
}

TEST(ParamValueModel, DisplayTextsAddedOutOfOrder)
{
  IParam p;
  p.InitEnum("e", 0, 2);
  p.SetDisplayText(1, "B");
  p.SetDisplayText(0, "A");
  EXPECT_EQ(2, p.DisplayTextCount());
  EXPECT_STREQ("A", p.GetDisplayText(0));
  int value = -1;
  // GetDisplayTextAt indexes texts in the order they were added and reports the value through its
  // out parameter; GetDisplayText looks texts up by value and gives "" for a value that has none.
  EXPECT_STREQ("B", p.GetDisplayTextAt(0, &value));
  EXPECT_EQ(1, value);
  EXPECT_STREQ("", p.GetDisplayText(7));

  int found = 42;
  EXPECT_TRUE(p.FindDisplayTextValue("A", &found));
  EXPECT_EQ(0, found);
  found = 42;
  // The search is case-sensitive, and a miss leaves the output unchanged.
  EXPECT_FALSE(p.FindDisplayTextValue("a", &found));
  EXPECT_EQ(42, found);
}

TEST(ParamValueModel, EmptyDisplayTextFallsBackToNumber)
{
  IParam p;
  p.InitEnum("e", 0, 2, "u");
  p.SetDisplayText(0, "");
  // An empty text falls back to the number at precision 1, and the label "u" is kept apart from
  // the texts.
  EXPECT_EQ("0.0", Display(p, 0.));
  EXPECT_STREQ("u", p.GetLabel());
}

TEST(ParamValueModel, Labels)
{
  const IParam b = MakeBool();
  EXPECT_STREQ("", b.GetLabel());
  IParam d;
  d.InitDouble("ms", 500., 10., 3000., 1., "ms");
  EXPECT_STREQ("ms", d.GetLabel());
}

TEST(ParamValueModel, FormatDisplayFromNormalizedIsNotQuantised)
{
  IParam g;
  g.InitDouble("gain", 0., -12., 12., 0.1, "dB");
  // Normalized 8.5 / 24 maps to -12 + 8.5 = -3.5, which shows at precision 1.
  EXPECT_EQ("-3.5", Display(g, (12. - 3.5) / 24., true));
}
