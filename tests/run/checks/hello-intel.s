# Hello world in Intel syntax, with a formatted number.
	.intel_syntax noprefix
	.text
	.globl	_main
_main:
	push	ebp
	mov	ebp, esp
	call	___main
	mov	eax, 6
	imul	eax, eax, 7
	push	eax
	push	OFFSET format
	call	_printf
	add	esp, 8
	xor	eax, eax
	leave
	ret

	.section .rdata,"dr"
format:
	.asciz	"hello, world %d\n"
