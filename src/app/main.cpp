// Loomwise: the program's entry point.
#include "app/startup.h"

int main(int argc, char** argv)
{
    lw::LoomwiseApplication app(argc, argv);
    return lw::RunLoomwise(app, lw::CommandLineText(argc, argv));
}
