// Where the generated files are seen from outside: relative names while the calendar's
// public address is unknown, absolute addresses once it is set; and the links every page
// head carries to the feed of upcoming events and to its own public address.
#pragma once

#include <string>
#include <string_view>

namespace qc {

struct GenerationRun;

// A file name or query value as part of an address: every byte outside A-Z a-z 0-9 - . _ ~
// percent-encoded.
std::string UrlEscape(std::string_view fileName);

// fileName beside the pages as others must link to it: run.publicFolder + the escaped
// name, or the name itself without a public address.
std::string SiteAddress(const GenerationRun& run, std::string_view fileName);

// The calendar feed's address for the Subscribe link: webcal:// with the public address
// (a click subscribes instead of downloading once), else the file name.
std::string SubscribeAddress(const GenerationRun& run);

// What the head of the page pageName carries beyond its META tags: the alternate link to
// the upcoming-events feed and, with a public address, the page's canonical address; each
// on a line of its own. "" when neither applies.
std::string DiscoveryLinks(const GenerationRun& run, std::string_view pageName);

// Writes sitemap.xml listing run.pageNames at their public addresses, when the run has a
// public address and the file's content changed. Throws RunError when it can not be written.
void WriteSitemap(GenerationRun& run);

}  // namespace qc
