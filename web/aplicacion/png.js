// Writes a PNG of the coin from its parts, one digit a pixel and one line a row, as
// iconos.sh gives them: 0 the ground, 1 the rim, 2 the sign, 3 the gold.
//
//   node web/aplicacion/png.js PARTS GROUND(claro|pagina) PNG
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const [partes, fondo, salida] = process.argv.slice(2);
const colores = {
  0: fondo === 'pagina' ? [0x2b, 0x2b, 0x2b, 255] : [0, 0, 0, 0],
  1: [184, 134, 11, 255], // the rim, dark gold
  2: [110, 60, 20, 255], // the sign, dark brown
  3: [232, 184, 48, 255], // gold
};
const filas = fs
  .readFileSync(partes, 'ascii')
  .split('\n')
  .filter((f) => f !== '');
const lado = filas.length;

// Each row starts with its filter, 0 (none).
const crudos = Buffer.alloc(lado * (1 + lado * 4));
filas.forEach((fila, y) => {
  const inicio = y * (1 + lado * 4);
  for (let x = 0; x < lado; x += 1) {
    Buffer.from(colores[fila[x]]).copy(crudos, inicio + 1 + x * 4);
  }
});

const tablaCrc = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});
function crc(datos) {
  let c = 0xffffffff;
  for (const byte of datos) {
    c = tablaCrc[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}
function trozo(tipo, datos) {
  const largo = Buffer.alloc(4);
  largo.writeUInt32BE(datos.length);
  const cuerpo = Buffer.concat([Buffer.from(tipo, 'ascii'), datos]);
  const suma = Buffer.alloc(4);
  suma.writeUInt32BE(crc(cuerpo));
  return Buffer.concat([largo, cuerpo, suma]);
}

const cabecera = Buffer.alloc(13);
cabecera.writeUInt32BE(lado, 0);
cabecera.writeUInt32BE(lado, 4);
cabecera.set([8, 6, 0, 0, 0], 8); // 8 bits a channel, RGBA, no interlace
fs.writeFileSync(
  salida,
  Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    trozo('IHDR', cabecera),
    trozo('IDAT', zlib.deflateSync(crudos, { level: 9 })),
    trozo('IEND', Buffer.alloc(0)),
  ]),
);
