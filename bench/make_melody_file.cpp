// Writes a realistic note-event file of about BYTES bytes: make_melody_file BYTES OUT
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "bench/realistic_melody.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_melody_file BYTES OUT\n";
    return 2;
  }
  std::ofstream(argv[2], std::ios::binary) << podium::realistic_of_size(std::atoll(argv[1]));
  return 0;
}
