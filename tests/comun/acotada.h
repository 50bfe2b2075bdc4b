#ifndef PRECIOS_TESTS_ACOTADA_H
#define PRECIOS_TESTS_ACOTADA_H

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

// An output for in-process tests that holds at most `tope` bytes. One byte more
// throws out of the code under test, through the stream (its exceptions include
// badbit), so a dialogue that loops writing fails the test instead of filling memory.
class SalidaAcotada : public std::streambuf {
  public:
    explicit SalidaAcotada(std::size_t tope) : texto_(tope, '\0') {
        setp(&texto_[0], &texto_[0] + tope);
    }

    std::string texto() const { return {pbase(), pptr()}; }

  protected:
    int_type overflow(int_type /*c*/) override {
        throw std::length_error("the output passed its cap of " + std::to_string(texto_.size()) +
                                " bytes");
    }

  private:
    std::string texto_;
};

#endif
