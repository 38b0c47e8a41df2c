#pragma once
#include "platform/report/Page.h"

#include <climits>

class QPainter;
class QPagedPaintDevice;

namespace platform::report {

class Document;

// Paints a page with the painter's current transform, at `pixelsPerMm` device pixels per
// millimetre from the painter's origin. Every device and the viewer draw through it.
void paintPage(const Page& page, QPainter& painter, double pixelsPerMm);

// Paints pages [fromPage, toPage] (1-based, clamped to the document) onto a printer or PDF
// writer, one device page each, sized like the document's page. The painter must not be active.
// Throws ReportError when the painter cannot begin or end on the device.
void paintDocument(const Document& document, QPagedPaintDevice& device, int fromPage = 1,
                   int toPage = INT_MAX);

} // namespace platform::report
