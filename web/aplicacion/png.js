// Writes a PNG of the coin from its parts as iconos.sh gives them: a line with the
// red, green and blue of the parts, 1 to 3 (the rim, the sign, the gold), then one digit
// a pixel and one line a row, 0 the ground.
//
//   node web/aplicacion/png.js PARTS GROUND(claro|pagina) PNG
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const [partes, fondo, salida] = process.argv.slice(2);
const [paleta, ...filas] = fs
  .readFileSync(partes, 'ascii')
  .split('\n')
  .filter((f) => f !== '');
const rgb = paleta.split(' ').map(Number);
const colores = {
  0: fondo === 'pagina' ? [0x2b, 0x2b, 0x2b, 255] : [0, 0, 0, 0],
  1: [...rgb.slice(0, 3), 255],
  2: [...rgb.slice(3, 6), 255],
  3: [...rgb.slice(6, 9), 255],
};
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
