// The routines every macro ends with: markers and offsets for the arrangement, the curve sampler fts
// with its table, the widget definitions' functions, and the two unit conversions.
#include "macrowriter/sections.h"
#include "model/definitions.h"

namespace lw {

namespace {

// ORDER LIBRARY-TEXT: mark, offset_mark and offset, then the curve globals.
constexpr const char* kMarkerRoutines = R"(
mark(double pass_index)
 {
  if (Obj[pass_index]==0)
    {
    return;
    }
  Obj[pass_index]=marker_piece(Obj[pass_index],1);
  Mrk[marker_count] = Obj[pass_index];
  marker_count = marker_count + 1;
 }

offset_mark(double pass_index, double value)
 {
  point pnt, test;
  double save_x, save_y;

  if (Obj[pass_index]==0)
    {
    current_selection=newselection("OBJECT");
    return;
    }

  if (value != 0)
    {
    current_selection=newselection("OBJECT");
    select(current_selection,Obj[pass_index]);
    sel_push(current_selection);
    var_push(value);
    run_command("OFFSET");
    deselect(current_selection);
    Mrk[marker_count] = marker_piece(last_obj(),1);
    current_selection=newselection("OBJECT");
    select(current_selection, Mrk[marker_count]);
    select(current_selection, Obj[pass_index]);
    marker_count = marker_count + 1;
    }
  else
    {
    Obj[pass_index]=marker_piece(Obj[pass_index],1);
    Mrk[marker_count] = Obj[pass_index];
    current_selection=newselection("OBJECT");
    select(current_selection, Mrk[marker_count]);
    marker_count = marker_count + 1;
    }
 }
offset(double pass_index, double value)
 {
  point pnt, test;
  double save_x, save_y;
  if (Obj[pass_index]==0)
    {
    current_selection=newselection("OBJECT");
    return;
    }

  if (value != 0)
    {
    current_selection=newselection("OBJECT");
    select(current_selection,Obj[pass_index]);
    sel_push(current_selection);
    var_push(value);
    run_command("OFFSET");
    deselect(current_selection);
    current_selection=newselection("OBJECT");
    select(current_selection, last_obj());
    select(current_selection, Obj[pass_index]);
    }
  else
    {
    current_selection=newselection("OBJECT");
    select(current_selection, Obj[pass_index]);
    }
 }

double t0[2], t1[2];
double ftc[2];
double xar[13], yar[13];
double rx, ry;

)";

// The curve sampler: its two header lines begin with a tab.
const std::string kCurveRoutine =
    std::string("// These global variables are used by fts for repeated calls.\n") +
    "\tdouble A1, A2, B1, B2;  //transformation vectors\n" + "\tdouble sx, sy, cx, cy, ex, ey;\n" + R"(
fts(double start, double corner, double end, double pos)
{
  if (pos<1)
  {
  rx=x[start];
  ry=y[start];
  }
  else { if (pos<2)
  {
  sx = x[start];
  sy = y[start];
  cx = x[corner];
  cy = y[corner];
  ex = x[end];
  ey = y[end];

  A1=cx - sx;
  A2=cy - sy;
  B1=cx - ex;
  B2=cy - ey;

  A1=-A1;
  B1=-B1;
  A2=-A2;
  B2=-B2;

  t0[0]=A1;
  t0[1]=B1;
  t1[0]=A2;
  t1[1]=B2;

  ftc[0]= cx + (t0[0] + t0[1]);
  ftc[1]= cy + (t1[0] + t1[1]);

  rx = t0[0]*(xar[pos])+t0[1]*(yar[pos])+ ftc[0];
  ry = t1[0]*(xar[pos])+t1[1]*(yar[pos])+ ftc[1];
  }

  else {if (pos>10)
  {
  rx=x[end];
  ry=y[end];
  }
  else
  {
  rx = t0[0]*(xar[pos])+t0[1]*(yar[pos])+ ftc[0];
  ry = t1[0]*(xar[pos])+t1[1]*(yar[pos])+ ftc[1];
  }}}
}

init_xarc_array()
{
  // Must be called before calling fts().  This routine
  // sets the values in an array of sines and cosines.

  // You only need to call this routine once.

  double ang_start, ang_end, step, theta, ct;
  double XARC_PIECES;
  XARC_PIECES = 12;

  ang_start = -3.14159/2;
  ang_end= -3.14159;

  ct=0;

  step= (ang_end - ang_start)/(XARC_PIECES-1);
  for (theta=ang_start; ct < XARC_PIECES; theta = theta + step)
  {
  xar[ct] = cos(theta);
  yar[ct] = sin(theta);
  ct=ct+1;
  }
  //end init_xarc_array
}

)";

// One conversion routine: the host's unit mode that needs it, and the operator applied.
std::string Conversion(const std::string& name, char mode, char op)
{
    // Starting from name, a std::string, makes each + append, so mode and op go in as single
    // characters. Conversion("CheckToMetric", '0', '/') gives a routine that turns 5.08 into 2
    // while metric is 0 and returns its argument unchanged otherwise.
    return name + "(double pass)\n  {\n  if (metric==" + mode + ")\n    {\n    pass=pass" + op +
           "2.54;\n    }\n  return pass;\n  }\n";
}

}  // namespace

// Appends the marker text, then the widget functions, then the curve sampler, so the order of the
// Append calls is the order of definitions in the macro.
void WriteHelperRoutines(BufferedDrawing& drawing)
{
    // This text must come before kCurveRoutine because it ends with the globals (t0, t1, ftc, xar,
    // yar, rx, ry) that fts and init_xarc_array use. For an Obj entry of 0, mark returns at once,
    // while offset and offset_mark first replace current_selection, so an earlier selection does
    // not linger.
    drawing.Append(kMarkerRoutines);
    for (const DefinitionList* list : {&MeasureWidgetList, &PointWidgetList})
        for (const DefinitionClass* definition : *list) {
            // An empty slot or a definition without a function adds nothing, not even a blank
            // line.
            if (!definition || definition->Function.empty()) continue;
            // Translation works on a copy, so the shared definition keeps its own text for the
            // next macro.
            std::string function = definition->Function;
            if (drawing.Translator) drawing.Translator->TranslateMembers(function);
            // The added newline keeps a function that ends without one from running into the text
            // after it.
            drawing.Append(function + "\n");
        }
    // In fts, a pos from 1 up to 2 computes t0, t1 and ftc, and later positions up to 10 reuse
    // them, so each curve must be sampled from 1 upwards before another begins. With start (1,0),
    // corner (0,0) and end (0,1), pos 1 gives about (0.858, 0.010). Below 1 it returns the start
    // point, above 10 the end point.
    drawing.Append(kCurveRoutine);
}

// Both branches define the same two names, so macro code can call them whichever unit the drawing
// uses. Within a branch the two share one condition and use opposite operators, so each undoes the
// other.
void WriteMetricRoutines(BufferedDrawing& drawing)
{
    // With Metric set, values change only while the macro's metric is 0: CheckToMetric takes 25.4
    // to 10 and CheckFromMetric takes it back.
    if (drawing.Metric) {
        drawing.Append(Conversion("CheckToMetric", '0', '/') + "\n");
        drawing.Append(Conversion("CheckFromMetric", '0', '*'));
    } else {
        // Here the change happens only while metric is 1, with the operators swapped:
        // CheckToMetric takes 10 to 25.4.
        drawing.Append(Conversion("CheckToMetric", '1', '*') + "\n");
        drawing.Append(Conversion("CheckFromMetric", '1', '/'));
    }
}

}  // namespace lw
