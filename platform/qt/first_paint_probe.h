// first_paint_probe.h: tells a measuring tool when the window was first painted.
#pragma once

// On the first call, when WENDELOOP_FIRST_PAINT is set, prints "first-paint NS" with the
// steady clock's nanoseconds on standard output; otherwise does nothing.
void ReportFirstPaint();
