// Loomwise: the program's entry point.
#include "app/startup.h"
#include "foundation/textfiles.h"

int main(int argc, char** argv)
{
    lw::IgnoreFileSizeSignal();  // a save past the file size limit fails and says so; the work stays
    lw::LoomwiseApplication app(argc, argv);
    return lw::RunLoomwise(app, lw::CommandLineText(argc, argv));
}
