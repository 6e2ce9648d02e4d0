// help_text.cpp: the help text, in UTF-8. Some lines end in a blank on purpose.
#include "app/help_text.h"

// Holds the help text as a fixed table of lines and joins it into one string on request. The table
// is a constant built at compile time, so the returned reference and its views stay valid for the
// whole run.
const std::array<std::string_view, kHelpLineCount>& HelpLines() {
    // Neighbouring literals without a comma between them form one line. A comma lost between two
    // entries still compiles: they merge, and the last of the 26 places becomes an empty view. An
    // entry too many does not compile.
    static constexpr std::array<std::string_view, kHelpLineCount> lines{
        "* * * * *   WENDELOOP   * * * * *",
        "",
        "In dit spel wordt een oranje poppetje bestuurd met de pijltoetsen. Het doel van het spel "
        "is om alle sterretjes te ",
        "pakken en dan weer terug te keren bij het startpunt linksboven.",
        "",
        "Er zijn twintig niveaus; het starten van een niveau gebeurt door te klikken op het "
        "niveau. Van elk niveau wordt de ",
        "beste score bijgehouden.",
        "",
        "Als na verloop van tijd het poppetje terug is bij het startpunt linksboven, zal een groen "
        "poppetje verschijnen dat ",
        "precies hetzelfde doet als wat het oranje poppetje eerst heeft gedaan. ",
        "",
        "Steeds gaat het om de samenwerking tussen beide poppetjes: het oranje poppetje dat ",
        "bestuurd wordt door de pijltoetsen en het groene poppetje dat een kopie van een vorig "
        "leven van het oranje ",
        "poppetje is. Op deze manier reis je in de tijd.",
        "",
        "Verder doen er in het spel mee:",
        "",
        "* blokjes die verschoven kunnen worden",
        "",
        "* antiblokjes die door blokjes geëlimineerd kunnen worden",
        "",
        "* deuren die alleen geopend worden als een van de poppetjes op een knop staat.",
        "",
        "",
        "",
        "                   Wendeloop: een spel over samenwerken met je eigen verleden.",
    };
    return lines;
}

std::string HelpText() {
    std::string text(HelpLines()[0]);
    for (size_t i = 1; i < HelpLines().size(); ++i) {
        text += '\n';
        text += HelpLines()[i];
    }
    return text;
}
