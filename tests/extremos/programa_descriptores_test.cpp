// The built program on descriptors that are not a plain pipe: closed, a directory,
// /dev/full, a broken pipe, non-blocking, or a program stopped and continued.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "proceso.h"
#include "programa.h"
#include "sesion.h"

namespace {

using std::chrono::milliseconds;

// Standard error must hold exactly one line: "precios: <que>: <razon>", in Spanish
// on every platform; a Windows program writes it as a text-mode line.
void comprobar_mensaje(const std::string& errores, const char* que, const char* razon) {
    EXPECT_EQ(errores,
              std::string("precios: ") + que + ": " + razon + (programa_windows ? "\r\n" : "\n"));
}

const char* const no_lee = "no se puede leer la entrada";
const char* const no_escribe = "no se puede escribir en la salida";
const char* const cerrado = "no esta abierta para esa operacion";
const char* const rota = "la tuberia esta rota (nadie lee por el otro extremo)";
const char* const no_valido = "argumento no valido";

// The web page's console is the page's own: it has no descriptor to close, fill, make
// non-blocking or signal.
class ProgramaDescriptores : public ::testing::Test {
  protected:
    void SetUp() override {
        if (programa_web) {
            GTEST_SKIP() << "the web page has no descriptor to close, fill, make "
                            "non-blocking or signal";
        }
    }
};

TEST_F(ProgramaDescriptores, InputThatCannotBeReadEndsTheLineAndFailsWithAMessage) {
    struct Caso {
        const char* nombre;
        Entrada entrada;
        const char* razon;
    };
    // Under wine, the C runtime gives EINVAL for both.
    const Caso casos[] = {
        {"input closed", Entrada::cerrada, programa_windows ? no_valido : cerrado},
        {"input a directory", Entrada::directorio, programa_windows ? no_valido : "es una carpeta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Arranque arranque;
        arranque.entrada = caso.entrada;
        Proceso programa(arranque);
        EXPECT_EQ(programa.terminar(1 << 20), 1);
        comprobar_salida(programa, pantalla + "\n");
        comprobar_mensaje(programa.errores(), no_lee, caso.razon);
    }
}

TEST_F(ProgramaDescriptores, OutputThatCannotBeWrittenStopsAtOnceWithAMessage) {
    struct Caso {
        const char* nombre;
        Salida salida;
        const char* razon;
    };
    // Under wine, the C runtime gives EINVAL for a pipe whose reader has gone
    // (Windows's ERROR_NO_DATA).
    const Caso casos[] = {
        {"output closed", Salida::cerrada, cerrado},
        {"output /dev/full", Salida::llena, "no queda espacio en el dispositivo"},
        {"a broken pipe, SIGPIPE ignored", Salida::rota, programa_windows ? no_valido : rota},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Arranque arranque;
        arranque.salida = caso.salida;
        arranque.ignorar_sigpipe = true;
        Proceso programa(arranque);
        // The input stays open and full of answers: the program must end by itself.
        programa.encolar(cotizaciones(20000, "\n"));
        EXPECT_EQ(programa.esperar_fin(0), 1);
        comprobar_mensaje(programa.errores(), no_escribe, caso.razon);
    }
}

TEST_F(ProgramaDescriptores, WhenTheInputFailsFirstItsFailureIsTheOneReported) {
    // Room for the menu and its prompt, then a full file: the read fails, and then the
    // line end that follows it cannot be written.
    Arranque arranque;
    arranque.entrada = Entrada::cerrada;
    arranque.salida = Salida::archivo_corto;
    // A Windows console writes each line end as "\r\n": one byte more a line.
    const auto lineas =
        static_cast<std::size_t>(std::count(pantalla.begin(), pantalla.end(), '\n'));
    arranque.tope_archivo = pantalla.size() + (programa_windows ? lineas : 0);
    Proceso programa(arranque);
    EXPECT_EQ(programa.terminar(1 << 20), 1);
    comprobar_salida(programa, pantalla);
    comprobar_mensaje(programa.errores(), no_lee, programa_windows ? no_valido : cerrado);
}

TEST_F(ProgramaDescriptores, ABrokenPipeKillsWithSigpipeAtItsDefault) {
    Arranque arranque;
    arranque.salida = Salida::rota;
    Proceso programa(arranque);
    programa.encolar(cotizaciones(20000, "\n"));
    if (programa_windows) {
        // Windows has no SIGPIPE: the write fails, as any other.
        EXPECT_EQ(programa.esperar_fin(0), 1);
        comprobar_mensaje(programa.errores(), no_escribe, no_valido);
        return;
    }
    EXPECT_EQ(programa.esperar_fin(0), 128 + SIGPIPE);
    EXPECT_EQ(programa.errores(), "");
}

TEST_F(ProgramaDescriptores, NonBlockingInputWaitsForAnswersThatArriveLate) {
    Arranque arranque;
    arranque.entrada = Entrada::tuberia_no_bloqueante;
    Proceso programa(arranque);
    const Tarifa& tarifa = tarifas[1];
    const std::string hasta_pirata = pantalla + nota_de(tarifa) + pirata;
    const std::string esperado[] = {pantalla, hasta_pirata, hasta_pirata + juegos,
                                    pantalla + cotizacion(tarifa, true, 12) + pantalla};
    const std::string respuestas[] = {opcion(tarifa) + "\n", "s\n", "12\n", "0\n"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(programa.esperar_salida(esperado[i].size()), esperado[i]);
        std::this_thread::sleep_for(milliseconds(50));  // no data yet
        programa.escribir(respuestas[i]);
    }
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    comprobar_salida(programa, esperado[3]);
    EXPECT_EQ(programa.errores(), "");
}

TEST_F(ProgramaDescriptores, NonBlockingInputThatEndsWithNothingWrittenEndsTheProgram) {
    Arranque arranque;
    arranque.entrada = Entrada::tuberia_no_bloqueante;
    Proceso programa(arranque);
    ASSERT_EQ(programa.esperar_salida(pantalla.size()), pantalla);
    std::this_thread::sleep_for(milliseconds(50));  // not ready, then the end
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    comprobar_salida(programa, pantalla + "\n");
    EXPECT_EQ(programa.errores(), "");
}

TEST_F(ProgramaDescriptores, StoppedAndContinuedWhileWaitingTheDialogueGoesOn) {
    Proceso programa;
    ASSERT_EQ(programa.esperar_salida(pantalla.size()), pantalla);
    programa.detener_y_continuar();
    const Tarifa& tarifa = tarifas[0];
    programa.escribir(opcion(tarifa) + "\n");
    const std::string hasta_pirata = pantalla + nota_de(tarifa) + pirata;
    ASSERT_EQ(programa.esperar_salida(hasta_pirata.size()), hasta_pirata);
    programa.detener_y_continuar();
    programa.escribir("s 12\n0\n");
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    comprobar_salida(programa, pantalla + cotizacion(tarifa, true, 12) + pantalla);
    EXPECT_EQ(programa.errores(), "");
}

TEST_F(ProgramaDescriptores, NonBlockingOutputDrainedSlowlyLosesNoByte) {
    Arranque arranque;
    arranque.salida = Salida::tuberia_no_bloqueante;
    arranque.leer_despacio = true;
    // About 660 kB of output: ten times a pipe's buffer.
    comprobar({"5000 quotes", cotizaciones(5000, "\n") + "0\n", pantallas(5000)}, arranque);
}

// Waits that cost no processor time: the program waits for its input, or for room in
// its output, in the system, however long that takes. What a session costs with a
// wait is compared with what the same session costs without one, since under an
// emulator or wine starting up alone takes some processor time.
constexpr milliseconds espera{1000};

std::chrono::microseconds sesion_con_entrada_tardia(bool tardia) {
    Arranque arranque;
    arranque.entrada = Entrada::tuberia_no_bloqueante;
    Proceso programa(arranque);
    programa.esperar_salida(pantalla.size());
    if (tardia) {
        std::this_thread::sleep_for(espera);  // the program now waits for an answer
    }
    programa.escribir(cotizaciones(1, "\n") + "0\n");
    EXPECT_EQ(programa.terminar(1 << 20), 0);
    comprobar_salida(programa, pantallas(1));
    EXPECT_EQ(programa.errores(), "");
    return programa.tiempo_cpu();
}

std::chrono::microseconds sesion_con_salida_llena(bool llena) {
    Arranque arranque;
    arranque.salida = Salida::tuberia_no_bloqueante;
    Proceso programa(arranque);
    programa.escribir(cotizaciones(2000, "\n") + "0\n");
    programa.cerrar_entrada();
    if (llena) {
        // About 260 kB of output, and nothing read: the pipe fills up, and the program
        // waits for room.
        std::this_thread::sleep_for(espera);
    }
    EXPECT_EQ(programa.esperar_fin(1 << 20), 0);
    comprobar_salida(programa, pantallas(2000));
    EXPECT_EQ(programa.errores(), "");
    return programa.tiempo_cpu();
}

void comprobar_espera_sin_gasto(std::chrono::microseconds (*sesion)(bool)) {
    const auto sin_espera = sesion(false);
    const auto con_espera = sesion(true);
    EXPECT_LT(con_espera - sin_espera, espera / 10)
        << "processor time " << con_espera.count() << " us with a wait of " << espera.count()
        << " ms, " << sin_espera.count() << " us without";
}

TEST_F(ProgramaDescriptores, WaitingForLateInputBurnsNoProcessorTime) {
    comprobar_espera_sin_gasto(sesion_con_entrada_tardia);
}

TEST_F(ProgramaDescriptores, WaitingForRoomInAFullOutputBurnsNoProcessorTime) {
    comprobar_espera_sin_gasto(sesion_con_salida_llena);
}

}  // namespace
