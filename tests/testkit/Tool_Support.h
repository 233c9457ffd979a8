// Small pieces the command-line tools built on the harness share (autoplay, storm).
#pragma once

namespace testkit {

// A whole argument as a number; false when it is not one.
bool Parse_Number(const char* text, double& out);

// A crash (a signal, or a sanitizer's report) prints "PROGRAM: died while playing WHAT" on
// standard error first, WHAT being the text last given to Note_Playing.
void Note_Crashes(const char* program);
void Note_Playing(const char* what);

}  // namespace testkit
